/*
 * Writes small glTF files into a temporary directory and checks that load_gltf either converts
 * them to the engine's space or fails with a usable message. write_fixture() embeds its binary
 * data as base64, so a single text file holds the whole model, and one test damages that text to
 * get an invalid accessor. front_of() works out the facing from the index order, which exposes
 * winding mistakes that positions and normals alone would not show.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/render/mesh_data.h"

namespace nw::gfx {
namespace {

namespace fs = std::filesystem;

// Packs three bytes into 24 bits and emits them as four 6-bit characters. Missing bytes at the end
// count as zero and their characters become '='. The fixture's 104 bytes make 34 full groups and
// two bytes over, so 140 characters with one '='.
std::string base64(const std::vector<uint8_t>& data) {
  static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < data.size(); i += 3) {
    uint32_t v = uint32_t(data[i]) << 16 | (i + 1 < data.size() ? uint32_t(data[i + 1]) << 8 : 0) |
                 (i + 2 < data.size() ? data[i + 2] : 0);
    out += abc[(v >> 18) & 63];
    out += abc[(v >> 12) & 63];
    out += i + 1 < data.size() ? abc[(v >> 6) & 63] : '=';
    out += i + 2 < data.size() ? abc[v & 63] : '=';
  }
  return out;
}

// Callers name T explicitly so that whole-number literals such as 0 and 1 are stored as floats or
// 16-bit indices. The bytes are copied in the machine's own order, which matches glTF only where
// that is little-endian.
template <class T>
void put(std::vector<uint8_t>& buf, std::initializer_list<T> values) {
  for (T v : values) {
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    buf.insert(buf.end(), bytes, bytes + sizeof(T));
  }
}

// One triangle facing glTF's viewer (+z), used by two nodes: one moved 2 units
// toward the viewer, one mirrored in x.
std::string write_fixture(const fs::path& dir) {
  // The order and sizes here must match the bufferViews below: 36 bytes of positions, 36 of
  // normals and 24 of uvs put the indices at offset 96. The fourth index only fills the buffer up
  // to 104 bytes; its view covers 6 bytes, the three real ones.
  std::vector<uint8_t> buf;
  put<float>(buf, {0, 0, 0, 1, 0, 0, 0, 1, 0});  // positions, counter-clockwise seen from +z
  put<float>(buf, {0, 0, 1, 0, 0, 1, 0, 0, 1});  // normals
  put<float>(buf, {0, 0, 1, 0, 0, 1});           // uvs
  put<uint16_t>(buf, {0, 1, 2, 0});              // indices + padding
  std::string json = R"({
    "asset": {"version": "2.0"},
    "scene": 0,
    "scenes": [{"nodes": [0, 1]}],
    "nodes": [{"name": "near", "mesh": 0, "translation": [0, 0, 2]},
              {"name": "mirror", "mesh": 0, "scale": [-1, 1, 1]}],
    "meshes": [{"name": "tri", "primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2},
                                               "indices": 3, "material": 0}]}],
    "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [0.5, 0.25, 1.0, 1.0]}}],
    "buffers": [{"byteLength": 104, "uri": "data:application/octet-stream;base64,)" + base64(buf) + R"("}],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                    {"buffer": 0, "byteOffset": 36, "byteLength": 36},
                    {"buffer": 0, "byteOffset": 72, "byteLength": 24},
                    {"buffer": 0, "byteOffset": 96, "byteLength": 6}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0,0,0], "max": [1,1,0]},
                  {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC3"},
                  {"bufferView": 2, "componentType": 5126, "count": 3, "type": "VEC2"},
                  {"bufferView": 3, "componentType": 5123, "count": 3, "type": "SCALAR"}]
  })";
  fs::path p = dir / "triangle.gltf";
  std::ofstream(p) << json;
  return p.string();
}

class GltfImport : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's directory.
    // Tests within one process reuse the path in turn, as TearDown deletes it.
    dir_ = fs::temp_directory_path() / ("nw_gltf_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// Gives the direction the first triangle faces, from the cross product of its edges in index
// order. For the near triangle, order 0, 1, 2 would give +z after the conversion, against a normal
// of -z; swapping two indices gives -z.
Vec3 front_of(const MeshData& m) {
  Vec3 a = m.positions[m.indices[0]], b = m.positions[m.indices[1]], c = m.positions[m.indices[2]];
  return cross(b - a, c - a).normalized();
}

TEST_F(GltfImport, ConvertsToOurSpaceAtTheEdge) {
  auto parts = load_gltf(write_fixture(dir_));
  ASSERT_TRUE(parts.ok()) << parts.error();
  ASSERT_EQ(parts->size(), 2u);

  // Parts come in node order and are named node/mesh. Both nodes share one mesh, yet each gets its
  // own part with the node's transform already applied to the positions.
  const ModelPart& near = (*parts)[0];
  EXPECT_EQ(near.name, "near/tri");
  EXPECT_EQ(near.base_color, (Color{0.5f, 0.25f, 1.0f, 1.0f}));
  const MeshData& m = near.mesh;
  ASSERT_EQ(m.positions.size(), 3u);
  // Toward glTF's viewer is toward ours: -z.
  EXPECT_EQ(m.positions[0], Vec3(0, 0, -2));
  EXPECT_EQ(m.positions[1], Vec3(1, 0, -2));
  EXPECT_EQ(m.positions[2], Vec3(0, 1, -2));
  EXPECT_EQ(m.normals[0], Vec3(0, 0, -1));
  // The clockwise front still faces where the normal points.
  EXPECT_GT(dot(front_of(m), m.normals[0]), 0.99f);
  // glTF's v runs down the picture; ours runs up.
  EXPECT_EQ(m.uvs[0], Vec2(0, 1));
  // v becomes 1 - v: the file's (1, 0) turns into (1, 1), and (0, 1) into (0, 0).
  EXPECT_EQ(m.uvs[1], Vec2(1, 1));
  EXPECT_EQ(m.uvs[2], Vec2(0, 0));

  // A mirroring node flips glTF's winding itself; the front must still match the normal.
  const MeshData& mirrored = (*parts)[1].mesh;
  // Mirroring in x and negating z each reverse the winding, so together they cancel out and order
  // 0, 1, 2 already faces -z. An importer that swapped indices for every node would fail here.
  EXPECT_EQ(mirrored.positions[1], Vec3(-1, 0, 0));
  EXPECT_EQ(mirrored.normals[0], Vec3(0, 0, -1));
  EXPECT_GT(dot(front_of(mirrored), mirrored.normals[0]), 0.99f);
}

TEST_F(GltfImport, BadFilesFailWithTheirName) {
  std::string missing = (dir_ / "nothing.gltf").string();
  auto r = load_gltf(missing);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().find(missing), std::string::npos) << r.error();
  EXPECT_NE(r.error().find("does not exist"), std::string::npos) << r.error();

  fs::path broken = dir_ / "broken.gltf";
  // The JSON breaks off inside the nodes array, so the file exists but cannot be parsed.
  std::ofstream(broken) << "{ \"asset\": {\"version\": \"2.0\"}, \"nodes\": [ ";
  r = load_gltf(broken.string());
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().find(broken.string()), std::string::npos) << r.error();
  EXPECT_EQ(r.error().find('\n'), std::string::npos) << "one line: " << r.error();

  fs::path empty_scene = dir_ / "empty.gltf";
  // This file is well formed, but its scene has no nodes; the importer must report that instead of
  // returning an empty list.
  std::ofstream(empty_scene) << R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": []}], "scene": 0})";
  r = load_gltf(empty_scene.string());
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().find("no triangle meshes"), std::string::npos) << r.error();
}

TEST_F(GltfImport, AccessorPastItsBufferIsRefused) {
  std::string path = write_fixture(dir_);
  std::ifstream in(path);
  std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Claim six positions where the buffer view holds three.
  size_t at = json.find(R"("count": 3, "type": "VEC3", "min")");
  // Only the positions accessor has "min" after its type, so the search cannot hit the normals,
  // which have the same count and type.
  ASSERT_NE(at, std::string::npos);
  // Replaces exactly the 10 characters of "count": 3, quotes included. Six positions need 72 bytes
  // but the view holds 36; the whole buffer has 104, so comparing with the buffer's size alone
  // would not catch it.
  json.replace(at, 10, R"("count": 6)");
  std::ofstream(path) << json;
  auto r = load_gltf(path);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().find(path), std::string::npos) << r.error();
}

}  // namespace
}  // namespace nw::gfx
