/*
 * Turns component fields into JSON and back by handing a visitor to the component's own
 * describe(), so the field declarations are the single source of names and types. ToJson collects
 * all fields or one chosen by name, while FromJson looks for one name and writes it only if the
 * JSON type fits. The state hash is built on the same output: it chains the text of each object's
 * summary and script fields, so a change to what these functions emit also changes the hash.
 */
#include "platform/core/field_json.h"

#include <cstring>

#include "platform/core/world.h"

namespace nw {

using json = nlohmann::json;

namespace {

json vec(Vec3 v) { return json::array({v.x, v.y, v.z}); }

class ToJson : public FieldVisitor {
 public:
  json out = json::object();
  // Null means every field is wanted. The pointer is not owned, so the name must outlive the
  // visit.
  const char* only = nullptr;
  bool want(const char* n) const { return !only || std::strcmp(only, n) == 0; }
  void visit(const char* n, bool& v) override { if (want(n)) out[n] = v; }
  void visit(const char* n, int& v) override { if (want(n)) out[n] = v; }
  void visit(const char* n, float& v) override { if (want(n)) out[n] = v; }
  void visit(const char* n, double& v) override { if (want(n)) out[n] = v; }
  void visit(const char* n, std::string& v) override { if (want(n)) out[n] = v; }
  void visit(const char* n, Vec2& v) override { if (want(n)) out[n] = json::array({v.x, v.y}); }
  void visit(const char* n, Vec3& v) override { if (want(n)) out[n] = vec(v); }
  // Rotations are written as Euler angles in degrees, not as the four quaternion components.
  void visit(const char* n, Quat& v) override { if (want(n)) out[n] = vec(v.euler_angles()); }
  void visit(const char* n, Color& v) override { if (want(n)) out[n] = json::array({v.r, v.g, v.b, v.a}); }
  void visit(const char* n, std::vector<float>& v) override { if (want(n)) out[n] = v; }
  void visit(const char* n, std::vector<int>& v) override { if (want(n)) out[n] = v; }
  void visit(const char* n, std::vector<std::string>& v) override { if (want(n)) out[n] = v; }
  // A reference is written as the path of its object, also when it points at a component. An empty
  // or dead reference becomes null, because object() checks validity first.
  static json ref(const RefBase& r) {
    GameObject* o = r.object();
    return o ? json(o->path()) : json(nullptr);
  }
  void visit(const char* n, RefBase& v) override { if (want(n)) out[n] = ref(v); }
  void visit(const char* n, RefListBase& v) override {
    if (!want(n)) return;
    json a = json::array();
    for (size_t i = 0; i < v.size(); ++i) a.push_back(ref(v.at(i)));
    out[n] = a;
  }
  void visit(const char* n, AssetRefBase& v) override { if (want(n)) out[n] = v.path(); }
  void visit(const char* n, AssetListBase& v) override {
    if (!want(n)) return;
    json a = json::array();
    for (size_t i = 0; i < v.size(); ++i) a.push_back(v.at(i).path());
    out[n] = a;
  }
};

// Tells two failures apart: `found` says that the name matched, `ok` that the value was also of a
// fitting type and was stored. Name and value are held by reference and must outlive the visitor.
class FromJson : public FieldVisitorBase {
 public:
  const std::string& name;
  const json& value;
  bool found = false, ok = false;
  FromJson(const std::string& n, const json& v) : name(n), value(v) {}
  bool mine(const char* n) {
    if (name != n) return false;
    found = true;
    return true;
  }
  void visit(const char* n, bool& v) override { if (mine(n) && value.is_boolean()) { v = value; ok = true; } }
  // Any JSON number is accepted and a fraction is cut off, so 2.7 stores 2. A boolean is not a
  // number here and leaves the field as it was.
  void visit(const char* n, int& v) override { if (mine(n) && value.is_number()) { v = value.get<int>(); ok = true; } }
  void visit(const char* n, float& v) override { if (mine(n) && value.is_number()) { v = value.get<float>(); ok = true; } }
  void visit(const char* n, double& v) override { if (mine(n) && value.is_number()) { v = value.get<double>(); ok = true; } }
  void visit(const char* n, std::string& v) override { if (mine(n) && value.is_string()) { v = value; ok = true; } }
  void visit(const char* n, Vec2& v) override {
    if (mine(n) && value.is_array() && value.size() == 2) { v = {value[0], value[1]}; ok = true; }
  }
  void visit(const char* n, Vec3& v) override {
    // The length must match exactly: [1, 2, 3] is taken, while [1, 2] leaves `ok` false and the
    // field unchanged.
    if (mine(n) && value.is_array() && value.size() == 3) { v = {value[0], value[1], value[2]}; ok = true; }
  }
};

}  // namespace

json component_fields(Component& c) {
  ToJson v;
  Describe d(v);
  c.describe(d);
  // The enabled flag is not a described field, so it is added by hand, and only for scripts.
  if (auto* b = dynamic_cast<Behaviour*>(&c)) v.out["enabled"] = b->enabled();
  return v.out;
}

std::optional<json> component_field(Component& c, const std::string& name) {
  // Answered before the visit and for every component, not just for scripts.
  if (name == "enabled") return json(c.enabled());
  ToJson v;
  v.only = name.c_str();
  Describe d(v);
  c.describe(d);
  // Absence is tested by key, not by value: an empty reference is a field holding null, and must
  // not be taken for a missing field.
  if (!v.out.contains(name)) return std::nullopt;
  return v.out[name];
}

bool set_component_field(Component& c, const std::string& name, const json& value, std::string* why) {
  if (name == "enabled" && value.is_boolean()) {
    // Goes through set_enabled() so that the world hears of the change; writing the flag alone
    // would skip that.
    c.set_enabled(value.get<bool>());
    return true;
  }
  FromJson v(name, value);
  Describe d(v);
  c.describe(d);
  if (!v.found) {
    if (why) *why = std::string(c.type().name) + " has no field \"" + name + "\"";
    return false;
  }
  if (!v.ok) {
    if (why) *why = std::string(c.type().name) + "." + name + " cannot be set to " + value.dump();
    return false;
  }
  return true;
}

// Positions and rotation are in world space unless the key says local; rotation is in Euler
// degrees.
json object_summary(GameObject& o) {
  Transform& t = o.transform();
  return {{"name", o.name()},
          {"path", o.path()},
          {"tag", o.tag()},
          {"layer", o.layer()},
          {"active_self", o.active_self()},
          {"active", o.active_in_hierarchy()},
          {"position", vec(t.position())},
          {"rotation", vec(t.euler_angles())},
          {"local_position", vec(t.local_position())},
          {"local_scale", vec(t.local_scale())}};
}

static uint64_t fnv(uint64_t h, const std::string& s) {
  // FNV-1a order: xor the byte, then multiply. The unsigned char keeps bytes above 127 from being
  // sign-extended into the upper bits of h. Passing the previous result as `h` chains several
  // strings into one hash.
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

uint64_t world_state_hash(World& w) {
  uint64_t h = 1469598103934665603ull;
  h = fnv(h, w.active_scene_name());
  // The hash depends on the order of objects and of their components, as each step starts from the
  // last result. Within one JSON object the order of declaration does not matter, because the
  // library keeps keys sorted.
  for (GameObject* o : w.objects()) {
    h = fnv(h, object_summary(*o).dump());
    for (auto& c : o->components())
      if (dynamic_cast<Behaviour*>(c.get())) h = fnv(h, component_fields(*c).dump());
  }
  // Mixes in the generator's state, so worlds that look alike but would draw different random
  // numbers next are told apart.
  h ^= w.random().state();
  return h;
}

}  // namespace nw
