// Meshes as plain data, before upload: the generators for the shapes the
// scenes are built from, and the glTF importer.
//
// Winding: a triangle's front is the side from which its corners run
// clockwise, the rule of our left-handed space; back faces are culled.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/result.h"

namespace nw::gfx {

struct MeshData {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;  // one per position
  std::vector<Vec2> uvs;      // one per position, or empty; (0,0) is the texture's bottom-left
  std::vector<uint32_t> indices;  // three per triangle

  size_t triangle_count() const { return indices.size() / 3; }
};

// Empty when the mesh can be drawn; otherwise what is wrong with it.
std::string validate_mesh(const MeshData& mesh);

// A box centred on the origin.
MeshData make_box(Vec3 size = Vec3::one());
// A flat plane in x and z, centred on the origin, facing +y. `uv_tiles` repeats
// the texture that many times across each side.
MeshData make_plane(Vec2 size = {10, 10}, int subdivisions = 1, float uv_tiles = 1);
// An upright cylinder centred on the origin, with caps.
MeshData make_cylinder(float radius = 0.5f, float height = 2, int segments = 16);
// An upright cone standing on the origin (base at y = 0, tip at y = height), with its base.
MeshData make_cone(float radius = 0.5f, float height = 1, int segments = 16);
// A sphere centred on the origin.
MeshData make_sphere(float radius = 0.5f, int segments = 24, int rings = 16);

// Appends `part` moved by `world` (positions, normals) to `into`, so static
// props can be merged into one mesh and drawn in one call.
void append_mesh(MeshData& into, const MeshData& part, const Mat4& world);

// One drawable piece of a glTF file: a primitive placed by its node's transform.
struct ModelPart {
  std::string name;  // "node/mesh"
  MeshData mesh;
  Color base_color;  // the material's base colour factor
};

// Loads the default scene of a .gltf or .glb file. glTF is right-handed with
// +z toward the viewer; the parts come out in our space (z negated, winding
// flipped, v flipped). Errors name the file.
Result<std::vector<ModelPart>> load_gltf(const std::string& path);

}  // namespace nw::gfx
