// glTF 2.0 import. This is the one place where glTF's right-handed space
// (+z toward the viewer, counter-clockwise fronts, v down) meets ours.
#include <array>
#include <cstring>
#include <filesystem>
#include <functional>

#include "platform/render/mesh_data.h"

#define TINYGLTF_NO_INCLUDE_STB_IMAGE
#define TINYGLTF_NO_INCLUDE_STB_IMAGE_WRITE
#include <stb_image.h>
#include <stb_image_write.h>
#include <tiny_gltf.h>

namespace nw::gfx {
namespace {

using Mat = std::array<double, 16>;  // column-major, glTF's own space

Mat identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

// Composes a * b, so b acts on a point first; element (row, c) sits at c * 4 + row. The order of
// the arguments matters, since matrix products do not commute.
Mat mul(const Mat& a, const Mat& b) {
  Mat r{};
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += a[k * 4 + row] * b[c * 4 + k];
      r[c * 4 + row] = s;
    }
  return r;
}

// Builds the node's transform relative to its parent. A full 16-element matrix wins outright;
// otherwise absent parts stay identity, and scale applies first, then rotation, then translation.
// With scale 2 and translation 5 on x, a point at x = 1 lands at 2 * 1 + 5 = 7.
Mat node_local(const tinygltf::Node& n) {
  if (n.matrix.size() == 16) {
    Mat m;
    for (int i = 0; i < 16; ++i) m[i] = n.matrix[i];
    return m;
  }
  Mat t = identity(), r = identity(), s = identity();
  if (n.translation.size() == 3) { t[12] = n.translation[0]; t[13] = n.translation[1]; t[14] = n.translation[2]; }
  if (n.rotation.size() == 4) {
    double x = n.rotation[0], y = n.rotation[1], z = n.rotation[2], w = n.rotation[3];
    r[0] = 1 - 2 * (y * y + z * z); r[1] = 2 * (x * y + z * w);     r[2] = 2 * (x * z - y * w);
    r[4] = 2 * (x * y - z * w);     r[5] = 1 - 2 * (x * x + z * z); r[6] = 2 * (y * z + x * w);
    r[8] = 2 * (x * z + y * w);     r[9] = 2 * (y * z - x * w);     r[10] = 1 - 2 * (x * x + y * y);
  }
  if (n.scale.size() == 3) { s[0] = n.scale[0]; s[5] = n.scale[1]; s[10] = n.scale[2]; }
  return mul(t, mul(r, s));
}

// Reads accessor element `i` as up to 4 floats, honouring stride and normalised integers.
class AccessorReader {
 public:
  // Failure is signalled only through `error`, which stays untouched on success, so callers pass
  // an empty string and test it before calling get(). The reader keeps pointers into the model,
  // which must outlive it.
  AccessorReader(const tinygltf::Model& model, int index, std::string& error) {
    if (index < 0 || index >= int(model.accessors.size())) { error = "accessor " + std::to_string(index) + " does not exist"; return; }
    acc_ = &model.accessors[index];
    if (acc_->bufferView < 0 || acc_->bufferView >= int(model.bufferViews.size())) { error = "accessor " + std::to_string(index) + " has no buffer view"; return; }
    const auto& view = model.bufferViews[acc_->bufferView];
    if (view.buffer < 0 || view.buffer >= int(model.buffers.size())) { error = "buffer view of accessor " + std::to_string(index) + " has no buffer"; return; }
    const auto& buf = model.buffers[view.buffer].data;
    comps_ = tinygltf::GetNumComponentsInType(acc_->type);
    comp_size_ = tinygltf::GetComponentSizeInBytes(acc_->componentType);
    if (comps_ <= 0 || comp_size_ <= 0) { error = "accessor " + std::to_string(index) + " has an unknown element type"; return; }
    // A byteStride of 0 means tightly packed: three floats then advance by 3 * 4 = 12 bytes.
    stride_ = view.byteStride ? view.byteStride : size_t(comps_ * comp_size_);
    size_t start = view.byteOffset + acc_->byteOffset;
    // The last element needs just its own bytes, not a whole stride: 3 float triples with stride
    // 32 starting at byte 12 need 12 + 32 * 2 + 12 = 88 bytes.
    size_t need = acc_->count ? start + stride_ * (acc_->count - 1) + comps_ * comp_size_ : start;
    if (need > buf.size() || view.byteOffset + view.byteLength > buf.size()) {
      error = "accessor " + std::to_string(index) + " reads past the end of its buffer";
      return;
    }
    data_ = buf.data() + start;
  }
  size_t count() const { return acc_ ? acc_->count : 0; }
  int components() const { return comps_; }
  // Does no bounds checks: i must be below count(), c below components(), and construction must
  // have succeeded. The double result holds every 32-bit index exactly, which a float could not.
  double get(size_t i, int c) const {
    const unsigned char* p = data_ + i * stride_ + c * comp_size_;
    bool norm = acc_->normalized;
    switch (acc_->componentType) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT: { float f; std::memcpy(&f, p, 4); return f; }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return norm ? *p / 255.0 : *p;
      // Signed types reach one step further down than up: -128 / 127.0 falls just below -1, hence
      // the clamp.
      case TINYGLTF_COMPONENT_TYPE_BYTE: { int8_t v; std::memcpy(&v, p, 1); return norm ? std::max(v / 127.0, -1.0) : v; }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: { uint16_t v; std::memcpy(&v, p, 2); return norm ? v / 65535.0 : v; }
      case TINYGLTF_COMPONENT_TYPE_SHORT: { int16_t v; std::memcpy(&v, p, 2); return norm ? std::max(v / 32767.0, -1.0) : v; }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: { uint32_t v; std::memcpy(&v, p, 4); return v; }
      default: return 0;
    }
  }

 private:
  const tinygltf::Accessor* acc_ = nullptr;
  const unsigned char* data_ = nullptr;
  size_t stride_ = 0;
  int comps_ = 0, comp_size_ = 0;
};

// Meshes need no pictures; skipping them keeps a missing texture from failing the load.
bool skip_image(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
  return true;
}

// Sums each triangle's unnormalised cross product into its three corners, so larger triangles
// weigh more in a shared vertex's normal. A vertex whose sum is zero, such as one no triangle
// uses, gets the up vector because a zero vector has no direction to normalise.
void fill_missing_normals(MeshData& m) {
  m.normals.assign(m.positions.size(), Vec3{});
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
    Vec3 n = cross(b - a, c - a);  // our clockwise fronts
    for (int k = 0; k < 3; ++k) m.normals[m.indices[t + k]] += n;
  }
  for (Vec3& n : m.normals) n = n.sqr_length() > 0 ? n.normalized() : Vec3::up();
}

}  // namespace

// Flattens the node tree into parts whose vertices already include their nodes' transforms, so a
// mesh used by two nodes yields separate parts for each. The first problem met rejects the whole
// file.
Result<std::vector<ModelPart>> load_gltf(const std::string& path) {
  namespace fs = std::filesystem;
  if (!fs::exists(path)) return Error{"render: mesh file '" + path + "' does not exist"};
  tinygltf::TinyGLTF loader;
  // Has to be installed before loading, because tinygltf calls it while parsing.
  loader.SetImageLoader(skip_image, nullptr);
  tinygltf::Model model;
  std::string err, warn;
  bool binary = fs::path(path).extension() == ".glb";
  bool ok = binary ? loader.LoadBinaryFromFile(&model, &err, &warn, path) : loader.LoadASCIIFromFile(&model, &err, &warn, path);
  // The loader's message can span lines; trailing breaks are removed and inner ones become spaces,
  // leaving a one-line error.
  if (!ok) {
    while (!err.empty() && (err.back() == '\n' || err.back() == '\r')) err.pop_back();
    for (char& c : err) if (c == '\n') c = ' ';
    return Error{"render: cannot read glTF file '" + path + "': " + (err.empty() ? "not a glTF file" : err)};
  }

  std::vector<ModelPart> parts;
  std::string problem;
  // Walks depth first, handing each node's accumulated matrix to its children. It is a
  // std::function because the lambda has to call itself.
  std::function<void(int, const Mat&)> visit = [&](int node_index, const Mat& parent) {
    // A return further down leaves just one level of the recursion; this check stops the remaining
    // siblings and roots once a problem is recorded.
    if (!problem.empty()) return;
    if (node_index < 0 || node_index >= int(model.nodes.size())) { problem = "node " + std::to_string(node_index) + " does not exist"; return; }
    const tinygltf::Node& node = model.nodes[node_index];
    Mat world = mul(parent, node_local(node));
    // A node without a mesh has a negative index here and still passes its transform on to its
    // children.
    if (node.mesh >= 0) {
      if (node.mesh >= int(model.meshes.size())) { problem = "node '" + node.name + "' names a missing mesh"; return; }
      const tinygltf::Mesh& mesh = model.meshes[node.mesh];
      for (const tinygltf::Primitive& prim : mesh.primitives) {
        if (prim.mode != TINYGLTF_MODE_TRIANGLES) continue;  // lines and points are not drawn
        auto pos_it = prim.attributes.find("POSITION");
        if (pos_it == prim.attributes.end()) { problem = "mesh '" + mesh.name + "' has a primitive without positions"; return; }
        AccessorReader pos(model, pos_it->second, problem);
        if (!problem.empty()) return;
        if (pos.components() != 3) { problem = "mesh '" + mesh.name + "' positions are not 3D"; return; }
        ModelPart part;
        part.name = node.name + "/" + mesh.name;
        MeshData& m = part.mesh;
        // Normals take the inverse transpose of the node matrix (cofactors, up to scale).
        const double* w = world.data();
        double c0[3] = {w[0], w[1], w[2]}, c1[3] = {w[4], w[5], w[6]}, c2[3] = {w[8], w[9], w[10]};
        auto crossd = [](const double* a, const double* b, double* o) {
          o[0] = a[1] * b[2] - a[2] * b[1]; o[1] = a[2] * b[0] - a[0] * b[2]; o[2] = a[0] * b[1] - a[1] * b[0];
        };
        double k0[3], k1[3], k2[3];
        // Each k is the cross product of the other two columns, giving the cofactor matrix without
        // dividing by the determinant. Scaling x by 2 gives k0 = (1,0,0), k1 = (0,2,0), k2 =
        // (0,0,2), so the normal (1,1,0) becomes (1,2,0) before normalising and stays
        // perpendicular to the stretched surface.
        crossd(c1, c2, k0); crossd(c2, c0, k1); crossd(c0, c1, k2);
        double det = c0[0] * k0[0] + c0[1] * k0[1] + c0[2] * k0[2];
        for (size_t i = 0; i < pos.count(); ++i) {
          double x = pos.get(i, 0), y = pos.get(i, 1), z = pos.get(i, 2);
          double wx = w[0] * x + w[4] * y + w[8] * z + w[12];
          double wy = w[1] * x + w[5] * y + w[9] * z + w[13];
          double wz = w[2] * x + w[6] * y + w[10] * z + w[14];
          // The change of handedness happens here, once, after the full node matrix; negating z at
          // each node instead would mix the two spaces.
          m.positions.push_back({float(wx), float(wy), float(-wz)});
        }
        auto nrm_it = prim.attributes.find("NORMAL");
        if (nrm_it != prim.attributes.end()) {
          AccessorReader nrm(model, nrm_it->second, problem);
          if (!problem.empty()) return;
          if (nrm.count() != pos.count() || nrm.components() != 3) { problem = "mesh '" + mesh.name + "' has normals that do not match its positions"; return; }
          // The cofactors equal the inverse transpose times det, so a negative det would turn
          // normals inside out. Mirroring x gives k1 = (0,-1,0), which sends the normal (0,1,0) to
          // (0,-1,0); the sign turns it back.
          double sign = det < 0 ? -1 : 1;
          for (size_t i = 0; i < nrm.count(); ++i) {
            double x = nrm.get(i, 0), y = nrm.get(i, 1), z = nrm.get(i, 2);
            Vec3 n{float((k0[0] * x + k1[0] * y + k2[0] * z) * sign), float((k0[1] * x + k1[1] * y + k2[1] * z) * sign),
                   float(-(k0[2] * x + k1[2] * y + k2[2] * z) * sign)};
            m.normals.push_back(n.normalized());
          }
        }
        auto uv_it = prim.attributes.find("TEXCOORD_0");
        if (uv_it != prim.attributes.end()) {
          AccessorReader uv(model, uv_it->second, problem);
          if (!problem.empty()) return;
          if (uv.count() != pos.count() || uv.components() != 2) { problem = "mesh '" + mesh.name + "' has uvs that do not match its positions"; return; }
          // glTF counts v down from the top of the picture and ours counts up from the bottom, so
          // 0.25 becomes 0.75.
          for (size_t i = 0; i < uv.count(); ++i) m.uvs.push_back({float(uv.get(i, 0)), float(1.0 - uv.get(i, 1))});
        }
        // Without an index accessor the vertices are taken in file order, three per triangle, so
        // later steps can rely on indices in either case.
        if (prim.indices >= 0) {
          AccessorReader idx(model, prim.indices, problem);
          if (!problem.empty()) return;
          for (size_t i = 0; i < idx.count(); ++i) m.indices.push_back(uint32_t(idx.get(i, 0)));
        } else {
          for (size_t i = 0; i < pos.count(); ++i) m.indices.push_back(uint32_t(i));
        }
        // Drops an incomplete last triangle: 8 indices become 6.
        m.indices.resize(m.indices.size() / 3 * 3);
        // Negating z mirrors the mesh, and a mirroring node matrix mirrors it
        // again; swap two corners whenever the total is a mirror, so fronts
        // stay clockwise.
        bool swap_corners = det >= 0;
        // For an unmirrored node, the corners (0,0,0), (1,0,0), (0,1,0) face +z in glTF and must
        // face -z here. Their cross product still gives +z after the flip; with the last two
        // swapped it gives (0,0,-1).
        if (swap_corners)
          for (size_t t = 0; t + 2 < m.indices.size(); t += 3) std::swap(m.indices[t + 1], m.indices[t + 2]);
        // Runs after the corner swap, because the computed normals take their direction from the
        // final winding.
        if (m.normals.empty()) fill_missing_normals(m);
        part.base_color = Color{1, 1, 1, 1};
        // A primitive without a valid material keeps plain white.
        if (prim.material >= 0 && prim.material < int(model.materials.size())) {
          const auto& f = model.materials[prim.material].pbrMetallicRoughness.baseColorFactor;
          if (f.size() == 4) part.base_color = Color{float(f[0]), float(f[1]), float(f[2]), float(f[3])};
        }
        std::string bad = validate_mesh(m);
        if (!bad.empty()) { problem = "mesh '" + mesh.name + "': " + bad; return; }
        parts.push_back(std::move(part));
      }
    }
    for (int child : node.children) visit(child, world);
  };

  // Holds only the top nodes of the default scene, or else of the first scene; visit reaches the
  // rest through their children.
  std::vector<int> roots;
  if (model.defaultScene >= 0 && model.defaultScene < int(model.scenes.size())) roots = model.scenes[model.defaultScene].nodes;
  else if (!model.scenes.empty()) roots = model.scenes[0].nodes;
  else {
    // No scene: every node that is no other node's child.
    std::vector<bool> is_child(model.nodes.size(), false);
    for (const auto& n : model.nodes)
      for (int c : n.children)
        if (c >= 0 && c < int(is_child.size())) is_child[c] = true;
    // Starting from a child as well would add its meshes a second time, without the parent's
    // transform.
    for (int i = 0; i < int(model.nodes.size()); ++i)
      if (!is_child[i]) roots.push_back(i);
  }
  for (int r : roots) visit(r, identity());
  // Checked before the empty test, so a broken file reports its actual cause, and parts gathered
  // before the problem are discarded.
  if (!problem.empty()) return Error{"render: glTF file '" + path + "': " + problem};
  if (parts.empty()) return Error{"render: glTF file '" + path + "' has no triangle meshes"};
  return parts;
}

}  // namespace nw::gfx
