/*
 * Turns scene JSON into live objects in two stages. Parsing expands prefabs, builds a tree of
 * nodes and checks it against the component types, and it yields a SceneDoc only if no problem was
 * added. Instantiating walks that tree twice, first creating objects and setting plain values,
 * then binding references. Both stages drive the same field visitor through each component's
 * describe(), so checking and loading follow one declaration. Instantiating repeats few of the
 * checks, so it must be given a document that came from parsing. The catalog step only registers
 * scene names, indexes and paths.
 */
#include "platform/core/scene_loader.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "platform/core/world.h"

namespace nw {

using json = nlohmann::json;

// Leaves out empty parts, so a problem with the whole file reads "file: message" and one in a
// component reads "file: Hall/Lamp: Light.range: message".
std::string SceneProblem::to_string() const {
  std::string s = file;
  if (!object.empty()) s += ": " + object;
  if (!field.empty()) s += ": " + field;
  return s + ": " + message;
}

// Built on first use and kept until exit, so pointers to its names stay valid. Numbers absent from
// it, such as 3, are usable layers without a name.
static const std::map<std::string, int>& layer_table() {
  static const std::map<std::string, int> t = {
      {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5},
      {"Player", 8},  {"Enemy", 9},         {"Door", 10},          {"Terrain", 11}, {"Item", 12}};
  return t;
}

// Valid layers start at 0, which leaves -1 free to mean an unknown name; build_node() relies on
// that.
int layer_from_name(const std::string& name) {
  auto it = layer_table().find(name);
  return it == layer_table().end() ? -1 : it->second;
}

const char* layer_name(int layer) {
  // Searches by value because the table is keyed by name. The returned pointer belongs to the
  // static table, and an unnamed layer gives an empty string.
  for (auto& [n, l] : layer_table())
    if (l == layer) return n.c_str();
  return "";
}

// Parents own their children through unique_ptr, so a node's address stays the same when the
// vectors grow or the whole document moves. The raw parent pointers and the node pointers in Ctx
// depend on this.
struct SceneDoc::Node {
  json data;  // the object's JSON after prefab expansion (without children)
  std::string name;
  std::string path;
  Node* parent = nullptr;
  std::vector<std::unique_ptr<Node>> children;
  std::vector<const TypeInfo*> types;  // component types, in order
};

// These are defined here because destroying or moving the roots needs the complete Node type.
SceneDoc::SceneDoc() = default;
SceneDoc::~SceneDoc() = default;
SceneDoc::SceneDoc(SceneDoc&&) noexcept = default;

namespace {

// Working state for one parse or one instantiation. It borrows everything that it points at: ids
// and all hold nodes owned by the document, and roots points into the document itself, which must
// stay in place while the context is used.
struct Ctx {
  World& world;
  std::string file;
  std::vector<SceneProblem>& problems;
  std::map<std::string, json> prefabs;
  std::map<std::string, SceneDoc::Node*> ids;
  std::vector<SceneDoc::Node*> all;
  std::vector<std::unique_ptr<SceneDoc::Node>>* roots = nullptr;

  void problem(const std::string& obj, const std::string& field, const std::string& msg) {
    problems.push_back({file, obj, field, msg});
  }
};

// Instance keys override the prefab's; components merge by type, children by name.
json merge_prefab(const json& base, const json& inst) {
  // Starts from the prefab and lays the instance on top. If the prefab has a Light with range 5
  // and intensity 1, and the instance gives Light intensity 2, the result keeps range 5 and has
  // intensity 2.
  json out = base;
  for (auto& [k, v] : inst.items()) {
    // Not copied, so a merged prefab no longer asks for the expansion it has just had.
    if (k == "prefab") continue;
    if (k == "components" && v.is_array() && out.contains("components")) {
      json& comps = out["components"];
      for (auto& c : v) {
        bool merged = false;
        if (c.contains("type"))
          for (auto& bc : comps)
            if (bc.value("type", "") == c.value("type", "")) {
              // Each field is replaced whole, so an array in the instance takes the place of the
              // prefab's array and is not appended to it.
              for (auto& [ck, cv] : c.items()) bc[ck] = cv;
              merged = true;
              break;
            }
        // A type the prefab lacks is added after the prefab's own components, which keep their
        // order.
        if (!merged) comps.push_back(c);
      }
    } else if (k == "children" && v.is_array() && out.contains("children")) {
      json& kids = out["children"];
      for (auto& c : v) {
        bool merged = false;
        for (auto& bc : kids)
          if (c.contains("name") && bc.value("name", "") == c.value("name", "")) {
            // Recursion applies the same rules at every depth, so an instance can change one field
            // of a grandchild by repeating only the names on the way down.
            bc = merge_prefab(bc, c);
            merged = true;
            break;
          }
        if (!merged) kids.push_back(c);
      }
    } else {
      // Also reached for components or children when the prefab has none; the instance's list is
      // then taken as it is.
      out[k] = v;
    }
  }
  return out;
}

// The length must match exactly, which is how callers tell three Euler angles from a four-part
// quaternion.
bool is_vec(const json& v, size_t n) {
  if (!v.is_array() || v.size() != n) return false;
  for (auto& e : v)
    if (!e.is_number()) return false;
  return true;
}

std::string type_name_of(const json& v) {
  if (v.is_null()) return "null";
  if (v.is_boolean()) return "bool";
  // Asked before is_number(), which is true for integers too.
  if (v.is_number_integer()) return "integer";
  if (v.is_number()) return "number";
  if (v.is_string()) return "string";
  if (v.is_array()) return "array";
  return "object";
}

// Alpha defaults to 1 when it is left out. "#ff8000" gives red 1, green 128/255 or about 0.502,
// blue 0 and alpha 1.
bool parse_color(const json& v, Color& c) {
  if (is_vec(v, 4)) { c = {v[0], v[1], v[2], v[3]}; return true; }
  if (is_vec(v, 3)) { c = {v[0], v[1], v[2], 1.0f}; return true; }
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    if (s.size() == 7 || s.size() == 9) {
      if (s[0] != '#') return false;
      auto hex = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f; };
      // std::stoi throws when it finds no digit to read; the catch turns that into an ordinary
      // "not a colour" result.
      try {
        c = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
      } catch (...) {
        return false;
      }
      return true;
    }
  }
  return false;
}

// Finds a node by "#id", by a path relative to the node holding the reference, or by a path from
// the roots. A bare name such as "Lamp" is looked up among the roots, not among the siblings.
// Returns null when nothing matches.
SceneDoc::Node* resolve_ref(Ctx& ctx, SceneDoc::Node* from, const std::string& ref) {
  if (ref.empty()) return nullptr;
  if (ref[0] == '#') {
    auto it = ctx.ids.find(ref.substr(1));
    return it == ctx.ids.end() ? nullptr : it->second;
  }
  // Consumes one path part per turn. From Hall/Door, "../Lamp/Bulb" goes up to Hall, then to its
  // child Lamp, then to Bulb. Going above a root, or naming a missing child, makes n null and ends
  // the loop.
  auto walk = [](SceneDoc::Node* n, std::string_view path) -> SceneDoc::Node* {
    while (n && !path.empty()) {
      size_t slash = path.find('/');
      std::string_view part = path.substr(0, slash);
      path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
      if (part == ".") continue;
      if (part == "..") { n = n->parent; continue; }
      SceneDoc::Node* next = nullptr;
      for (auto& c : n->children)
        if (c->name == part) { next = c.get(); break; }
      n = next;
    }
    return n;
  };
  if (ref == "." || ref.rfind("./", 0) == 0 || ref.rfind("../", 0) == 0) return walk(from, ref);
  // Absolute: first root whose name is the first part.
  std::string_view path = ref;
  // A leading slash is optional: "/Hall/Lamp" and "Hall/Lamp" mean the same.
  if (!path.empty() && path[0] == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string first(path.substr(0, slash));
  for (auto& r : *ctx.roots)
    if (r->name == first) {
      SceneDoc::Node* n = slash == std::string_view::npos ? r.get() : walk(r.get(), path.substr(slash + 1));
      // Roots may share a name, so a failed walk moves on to the next root with that name.
      if (n) return n;
    }
  return nullptr;
}

// A null type stands for a plain object reference, which any node satisfies. Transform passes as
// well, because every object has one without listing it. Other types match through is_a(), so a
// derived component satisfies a reference to its base.
bool node_has_type(const SceneDoc::Node* n, const TypeInfo* t) {
  if (!t || t == &Transform::static_type()) return true;
  for (const TypeInfo* c : n->types)
    if (c->is_a(*t)) return true;
  return false;
}

// Checks (validate) or sets (apply) one component's fields from its JSON.
class JsonFields : public FieldVisitor {
 public:
  // Validate reports problems and leaves the component's fields alone. ApplyValues sets everything
  // except references, and ApplyRefs sets only those. The apply modes skip unusable data silently,
  // since validation has already reported it. Only ApplyRefs reads the object map, so the other
  // modes may pass null for it.
  enum Mode { Validate, ApplyValues, ApplyRefs };
  JsonFields(Ctx& ctx, SceneDoc::Node* node, const json& data, const std::string& type, Mode mode,
             const std::map<const SceneDoc::Node*, GameObject*>* objects)
      : ctx_(ctx), node_(node), data_(data), type_(type), mode_(mode), objects_(objects) {}

  // Every visit records its name here, even when the JSON lacks the key. validate_components()
  // compares the JSON keys with this set to find unknown fields.
  std::set<std::string> seen;

  // Common path for plain values. A missing key leaves the constructor's default in place. The
  // conversion works on a copy, so a failed one cannot leave the field half changed.
  template <class T, class F>
  void scalar(const char* name, T& v, F&& convert, const char* expected) {
    seen.insert(name);
    if (mode_ == ApplyRefs) return;
    auto it = data_.find(name);
    if (it == data_.end()) return;
    T tmp = v;
    if (!convert(*it, tmp)) {
      if (mode_ == Validate) bad(name, std::string("expected ") + expected + ", got " + type_name_of(*it));
      return;
    }
    if (mode_ == ApplyValues) v = tmp;
  }

  void visit(const char* n, bool& v) override {
    scalar(n, v, [](const json& j, bool& o) { if (!j.is_boolean()) return false; o = j; return true; }, "bool");
  }
  void visit(const char* n, int& v) override {
    scalar(n, v, [](const json& j, int& o) {
      if (!j.is_number()) return false;
      double d = j.get<double>();
      // Accepts whole numbers written with a decimal point: 3.0 becomes 3, while 2.5 becomes 2, no
      // longer compares equal and is refused.
      if (d != static_cast<double>(static_cast<int>(d))) return false;
      o = static_cast<int>(d);
      return true;
    }, "integer");
  }
  void visit(const char* n, float& v) override {
    scalar(n, v, [](const json& j, float& o) { if (!j.is_number()) return false; o = j.get<float>(); return true; }, "number");
  }
  void visit(const char* n, double& v) override {
    scalar(n, v, [](const json& j, double& o) { if (!j.is_number()) return false; o = j.get<double>(); return true; }, "number");
  }
  void visit(const char* n, std::string& v) override {
    scalar(n, v, [](const json& j, std::string& o) { if (!j.is_string()) return false; o = j.get<std::string>(); return true; }, "string");
  }
  void visit(const char* n, Vec2& v) override {
    scalar(n, v, [](const json& j, Vec2& o) { if (!is_vec(j, 2)) return false; o = {j[0], j[1]}; return true; }, "[x, y]");
  }
  void visit(const char* n, Vec3& v) override {
    scalar(n, v, [](const json& j, Vec3& o) { if (!is_vec(j, 3)) return false; o = {j[0], j[1], j[2]}; return true; }, "[x, y, z]");
  }
  void visit(const char* n, Quat& v) override {
    // Three numbers are Euler degrees and four are a quaternion, which is normalized so that
    // rounded values in the file still give a pure rotation.
    scalar(n, v, [](const json& j, Quat& o) {
      if (is_vec(j, 3)) { o = Quat::euler(j[0].get<float>(), j[1].get<float>(), j[2].get<float>()); return true; }
      if (is_vec(j, 4)) { o = Quat{j[0], j[1], j[2], j[3]}.normalized(); return true; }
      return false;
    }, "Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
  }
  void visit(const char* n, Color& v) override {
    scalar(n, v, [](const json& j, Color& o) { return parse_color(j, o); }, "a colour [r, g, b(, a)] or \"#rrggbb(aa)\"");
  }
  // All or nothing: one element of the wrong type refuses the whole array. A good array replaces
  // the default list instead of adding to it.
  template <class E>
  void list(const char* n, std::vector<E>& v, bool (*ok)(const json&), const char* expected) {
    scalar(n, v, [ok](const json& j, std::vector<E>& o) {
      if (!j.is_array()) return false;
      std::vector<E> out;
      for (auto& e : j) {
        if (!ok(e)) return false;
        out.push_back(e.template get<E>());
      }
      o = out;
      return true;
    }, expected);
  }
  void visit(const char* n, std::vector<float>& v) override {
    list<float>(n, v, [](const json& e) { return e.is_number(); }, "an array of numbers");
  }
  void visit(const char* n, std::vector<int>& v) override {
    // Stricter than a single int field: 3.0 is refused inside a list.
    list<int>(n, v, [](const json& e) { return e.is_number_integer(); }, "an array of integers");
  }
  void visit(const char* n, std::vector<std::string>& v) override {
    list<std::string>(n, v, [](const json& e) { return e.is_string(); }, "an array of strings");
  }

  // Checks or binds one reference. An explicit null is valid and clears the reference, unlike a
  // missing key, which leaves it untouched. The shown name carries the list index, as in
  // "doors[2]", so a report points at the exact entry.
  void one_ref(const char* n, const json& j, RefBase& r, const std::string& shown) {
    if (j.is_null()) { if (mode_ == ApplyRefs) r.reset(); return; }
    if (!j.is_string()) {
      if (mode_ == Validate) bad(shown.c_str(), "expected an object path or \"#id\", got " + type_name_of(j));
      return;
    }
    SceneDoc::Node* target = resolve_ref(ctx_, node_, j.get<std::string>());
    if (mode_ == Validate) {
      // A reference without a target type always passes node_has_type(), so the type's name is
      // read only when there is a type.
      if (!target) bad(shown.c_str(), "dangling reference \"" + j.get<std::string>() + "\": no such object");
      else if (!node_has_type(target, r.target_type()))
        bad(shown.c_str(), "reference \"" + j.get<std::string>() + "\" has no " + r.target_type()->name + " component");
    } else if (mode_ == ApplyRefs && target) {
      // Translates the document node into the object created from it; bind_object() then picks the
      // component of the wanted type on that object.
      auto it = objects_->find(target);
      if (it != objects_->end()) r.bind_object(it->second);
    }
  }
  void visit(const char* n, RefBase& r) override {
    seen.insert(n);
    // References wait for ApplyRefs, because their targets may not have been created yet.
    if (mode_ == ApplyValues) return;
    auto it = data_.find(n);
    if (it == data_.end()) return;
    one_ref(n, *it, r, n);
  }
  void visit(const char* n, RefListBase& l) override {
    seen.insert(n);
    if (mode_ == ApplyValues) return;
    auto it = data_.find(n);
    if (it == data_.end()) return;
    if (!it->is_array()) {
      if (mode_ == Validate) bad(n, "expected an array of object paths, got " + type_name_of(*it));
      return;
    }
    // Sized before binding so that at(i) exists. Entries that are null still take a place, which
    // keeps the indexes equal to those in the file.
    if (mode_ == ApplyRefs) l.resize(it->size());
    for (size_t i = 0; i < it->size(); ++i) {
      std::string shown = std::string(n) + "[" + std::to_string(i) + "]";
      if (mode_ == ApplyRefs) one_ref(n, (*it)[i], l.at(i), shown);
      else {
        // Validate against a scratch reference of the list's element type.
        struct Probe : RefBase {
          const TypeInfo* t;
          const TypeInfo* target_type() const override { return t; }
          bool bind_object(GameObject*) override { return true; }
          void reset() override {}
        } probe;
        // The list is not resized while validating, so it may hold no element to test; the probe
        // supplies just the type.
        probe.t = l.target_type();
        one_ref(n, (*it)[i], probe, shown);
      }
    }
  }
  // Loads the asset in both modes that reach it: validation learns whether the file can be loaded,
  // and ApplyValues stores the result. The path and the pointer are set together so they stay in
  // step.
  void one_asset(const std::string& shown, const json& j, AssetRefBase& a) {
    if (j.is_null()) return;
    if (!j.is_string()) {
      if (mode_ == Validate) bad(shown.c_str(), "expected an asset path, got " + type_name_of(j));
      return;
    }
    std::string path = j.get<std::string>();
    std::string err;
    auto p = ctx_.world.assets().load(a.kind(), path, err);
    if (!p) {
      if (mode_ == Validate) bad(shown.c_str(), err.empty() ? "cannot load " + path : err);
      return;
    }
    if (mode_ == ApplyValues) {
      a.set_path(path);
      a.set_raw(p);
    }
  }
  void visit(const char* n, AssetRefBase& a) override {
    seen.insert(n);
    if (mode_ == ApplyRefs) return;
    auto it = data_.find(n);
    if (it == data_.end()) return;
    one_asset(n, *it, a);
  }
  void visit(const char* n, AssetListBase& l) override {
    seen.insert(n);
    if (mode_ == ApplyRefs) return;
    auto it = data_.find(n);
    if (it == data_.end()) return;
    if (!it->is_array()) {
      if (mode_ == Validate) bad(n, "expected an array of asset paths, got " + type_name_of(*it));
      return;
    }
    // Done only when applying, so validation leaves the list at its default size and uses the
    // probe below instead.
    if (mode_ == ApplyValues) l.resize(it->size());
    for (size_t i = 0; i < it->size(); ++i) {
      std::string shown = std::string(n) + "[" + std::to_string(i) + "]";
      if (mode_ == ApplyValues) {
        one_asset(shown, (*it)[i], l.at(i));
      } else {
        struct Probe : AssetRefBase {
          const char* k;
          const char* kind() const override { return k; }
          void set_raw(std::shared_ptr<void>) override {}
        } probe;
        // kind() is all that loading asks of the probe; it must be set before the call.
        probe.k = l.kind();
        one_asset(shown, (*it)[i], probe);
      }
    }
  }

 private:
  // Joins the component type and the field, as in "Light.range", and adds the object's full path.
  void bad(const char* field, const std::string& msg) { ctx_.problem(node_->path, type_ + "." + field, msg); }
  Ctx& ctx_;
  SceneDoc::Node* node_;
  // Held by reference, so the component's JSON must outlive the visitor.
  const json& data_;
  std::string type_;
  Mode mode_;
  const std::map<const SceneDoc::Node*, GameObject*>* objects_;
};

// Any other key is reported, which catches misspellings. "comment" is accepted and then ignored.
static const std::set<std::string> kObjectKeys = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                                  "id", "components", "children", "prefab", "comment", "keep"};

// Builds one node and, by recursion, its subtree. Returns null, dropping the subtree, when the
// entry is not an object, names an unknown prefab, has no name or is nested too deep. Other
// mistakes are recorded and the work goes on, so one run can list many problems.
std::unique_ptr<SceneDoc::Node> build_node(Ctx& ctx, const json& in, SceneDoc::Node* parent, int depth) {
  auto node = std::make_unique<SceneDoc::Node>();
  node->parent = parent;
  // Stands in for the path until the name is known.
  std::string where = parent ? parent->path + "/?" : "?";
  if (!in.is_object()) {
    ctx.problem(where, "", "an object entry must be a JSON object");
    return nullptr;
  }
  json data = in;
  if (in.contains("prefab")) {
    std::string pf = in["prefab"].is_string() ? in["prefab"].get<std::string>() : "";
    auto it = ctx.prefabs.find(pf);
    if (it == ctx.prefabs.end()) {
      ctx.problem(in.value("name", where), "", "unknown prefab \"" + pf + "\"");
      return nullptr;
    }
    // Merged before the checks below, so they see the final values, and a name given only by the
    // prefab is enough.
    data = merge_prefab(it->second, in);
  }
  if (!data.contains("name") || !data["name"].is_string()) {
    ctx.problem(where, "", "object without a \"name\"");
    return nullptr;
  }
  node->name = data["name"].get<std::string>();
  node->path = parent ? parent->path + "/" + node->name : node->name;
  // Also ends the recursion when a prefab contains a child made from that same prefab, which would
  // otherwise expand without end.
  if (depth > 64) {
    ctx.problem(node->path, "", "objects nested deeper than 64 levels");
    return nullptr;
  }
  for (auto& [k, v] : data.items())
    if (!kObjectKeys.count(k)) ctx.problem(node->path, k, "unknown object key");
  // Each caller passes a default that already has the right form, and an absent key is never
  // reported, so only keys that are present and malformed count.
  auto check = [&](const char* key, bool ok, const char* expected) {
    if (data.contains(key) && !ok) ctx.problem(node->path, key, std::string("expected ") + expected);
  };
  check("tag", data.value("tag", json("")).is_string(), "a string");
  check("active", data.value("active", json(true)).is_boolean(), "true or false");
  check("position", is_vec(data.value("position", json::array({0, 0, 0})), 3), "[x, y, z]");
  // The second default is null, so an absent rotation passes through the first test alone.
  check("rotation", is_vec(data.value("rotation", json::array({0, 0, 0})), 3) || is_vec(data.value("rotation", json()), 4),
        "Euler degrees [x, y, z]");
  check("scale", is_vec(data.value("scale", json::array({1, 1, 1})), 3), "[x, y, z]");
  if (data.contains("layer")) {
    auto& l = data["layer"];
    // Layers are numbers from 0 to 31 or names from the table; 32 and "Doors" are both refused.
    bool ok = (l.is_number_integer() && l.get<int>() >= 0 && l.get<int>() < 32) ||
              (l.is_string() && layer_from_name(l.get<std::string>()) >= 0);
    if (!ok) ctx.problem(node->path, "layer", "unknown layer " + l.dump());
  }
  // emplace() keeps the first owner of an id and returns false for the second, which is then
  // reported.
  if (data.contains("id")) {
    if (!data["id"].is_string()) ctx.problem(node->path, "id", "expected a string");
    else if (!ctx.ids.emplace(data["id"].get<std::string>(), node.get()).second)
      ctx.problem(node->path, "id", "duplicate id \"" + data["id"].get<std::string>() + "\"");
  }
  // Only known types that can be created are recorded. This list lets node_has_type() check
  // references before any component exists.
  if (data.contains("components")) {
    if (!data["components"].is_array()) ctx.problem(node->path, "components", "expected an array");
    else
      for (auto& c : data["components"]) {
        std::string t = c.is_object() ? c.value("type", "") : "";
        const TypeInfo* ti = ctx.world.types().find(t);
        if (!ti) ctx.problem(node->path, t, t.empty() ? "component without a \"type\"" : "unknown script or component \"" + t + "\"");
        else if (!ti->create) ctx.problem(node->path, t, "component type cannot be created");
        else node->types.push_back(ti);
      }
  }
  // Taken out of the data so that each node does not carry a second copy of its whole subtree.
  json children = data.value("children", json::array());
  data.erase("children");
  node->data = std::move(data);
  // Added before its children, so a parent comes ahead of its descendants in this list.
  ctx.all.push_back(node.get());
  if (!children.is_array()) ctx.problem(node->path, "children", "expected an array");
  else
    for (auto& c : children)
      if (auto child = build_node(ctx, c, node.get(), depth + 1)) node->children.push_back(std::move(child));
  return node;
}

// Every asset a scene names, so they can be decoded side by side before the checks.
struct AssetCollector : FieldVisitorBase {
  const json* data = nullptr;
  std::vector<std::pair<std::string, std::string>>* out = nullptr;
  void visit(const char* n, AssetRefBase& a) override {
    // Entries of the wrong type are passed over here; validation reports them.
    auto it = data->find(n);
    if (it != data->end() && it->is_string()) out->push_back({a.kind(), it->get<std::string>()});
  }
  void visit(const char* n, AssetListBase& l) override {
    auto it = data->find(n);
    if (it == data->end() || !it->is_array()) return;
    for (auto& e : *it)
      if (e.is_string()) out->push_back({l.kind(), e.get<std::string>()});
  }
};

// Creates a throwaway component for each entry, because only describe() knows which keys are
// assets and of what kind. The whole list is then handed over in one call, repeated paths
// included.
void prefetch_assets(Ctx& ctx) {
  std::vector<std::pair<std::string, std::string>> wanted;
  for (SceneDoc::Node* n : ctx.all) {
    if (!n->data.contains("components") || !n->data["components"].is_array()) continue;
    for (auto& c : n->data["components"]) {
      if (!c.is_object()) continue;
      const TypeInfo* ti = ctx.world.types().find(c.value("type", ""));
      if (!ti || !ti->create) continue;
      auto scratch = ti->create();
      AssetCollector v;
      v.data = &c;
      v.out = &wanted;
      Describe d(v);
      scratch->describe(d);
    }
  }
  ctx.world.assets().prefetch(wanted);
}

// Runs after the whole tree is built, since a reference may name an object further down the file.
// It describes a throwaway component in Validate mode and creates nothing in the world.
void validate_components(Ctx& ctx) {
  for (SceneDoc::Node* n : ctx.all) {
    if (!n->data.contains("components") || !n->data["components"].is_array()) continue;
    for (auto& c : n->data["components"]) {
      if (!c.is_object()) continue;
      const TypeInfo* ti = ctx.world.types().find(c.value("type", ""));
      if (!ti || !ti->create) continue;
      auto scratch = ti->create();
      JsonFields v(ctx, n, c, ti->name, JsonFields::Validate, nullptr);
      Describe d(v);
      scratch->describe(d);
      // "type", "enabled" and "comment" are handled outside describe(), so they never appear in
      // seen and have to be excused here.
      for (auto& [k, val] : c.items())
        if (k != "type" && k != "enabled" && k != "comment" && !v.seen.count(k))
          ctx.problem(n->path, std::string(ti->name) + "." + k, "unknown field");
      if (c.contains("enabled") && !c["enabled"].is_boolean()) ctx.problem(n->path, std::string(ti->name) + ".enabled", "expected true or false");
    }
  }
}

}  // namespace

// The file name is passed on as well, because it labels the problems and locates prefab files.
std::optional<SceneDoc> SceneLoader::parse(World& world, const std::string& file, std::vector<SceneProblem>& problems) {
  std::ifstream in(file);
  if (!in) {
    problems.push_back({file, "", "", "cannot open the scene file"});
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return parse_text(world, ss.str(), file, problems);
}

std::optional<SceneDoc> SceneLoader::parse_text(World& world, const std::string& text, const std::string& file,
                                                std::vector<SceneProblem>& problems) {
  // The caller's list may already hold entries, so success is judged by whether it grew.
  size_t before = problems.size();
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    try {
      // Parsed a second time with exceptions on, just to obtain the parser's message and position.
      json ignored = json::parse(text);
      (void)ignored;
    } catch (const json::parse_error& e) {
      problems.push_back({file, "", "", std::string("not valid JSON: ") + e.what()});
    }
    return std::nullopt;
  }
  if (!j.is_object()) {
    problems.push_back({file, "", "", "a scene file must hold a JSON object"});
    return std::nullopt;
  }
  SceneDoc doc;
  doc.file_ = file;
  // The context keeps a pointer to the document's roots, so doc must not move before the checks
  // are done.
  Ctx ctx{world, file, problems, {}, {}, {}, &doc.roots_};
  doc.name_ = j.value("scene", "");
  if (doc.name_.empty()) ctx.problem("", "scene", "the scene has no \"scene\" name");
  if (j.contains("build_index") && !j["build_index"].is_number_integer()) ctx.problem("", "build_index", "expected an integer");
  doc.build_index_ = j.value("build_index", -1);
  if (j.contains("settings")) {
    if (!j["settings"].is_object()) ctx.problem("", "settings", "expected an object");
    else doc.settings_ = j["settings"];
  }
  // Prefabs: inline definitions and files next to the scene.
  std::filesystem::path dir = std::filesystem::path(file).parent_path();
  if (j.contains("prefab_files")) {
    for (auto& pf : j["prefab_files"]) {
      if (!pf.is_string()) { ctx.problem("", "prefab_files", "expected file names"); continue; }
      std::string path = (dir / pf.get<std::string>()).string();
      std::ifstream pin(path);
      // A file that cannot be opened gives null JSON, and the next test reports it as such.
      json pj = pin ? json::parse(pin, nullptr, false) : json();
      if (!pin) ctx.problem("", "prefab_files", "cannot open prefab file " + path);
      else if (pj.is_discarded() || !pj.is_object()) ctx.problem("", "prefab_files", "prefab file " + path + " is not a JSON object");
      else
        for (auto& [k, v] : pj.items()) ctx.prefabs[k] = v;
    }
  }
  // Read after the prefab files, so an inline prefab replaces one of the same name from a file.
  if (j.contains("prefabs")) {
    if (!j["prefabs"].is_object()) ctx.problem("", "prefabs", "expected an object of named prefabs");
    else
      for (auto& [k, v] : j["prefabs"].items()) ctx.prefabs[k] = v;
  }
  // Prefabs may build on other prefabs; expand them once up front (bounded).
  for (int pass = 0; pass < 4; ++pass)
    for (auto& [k, v] : ctx.prefabs)
      if (v.is_object() && v.contains("prefab") && v["prefab"].is_string() && v["prefab"] != k) {
        auto it = ctx.prefabs.find(v["prefab"].get<std::string>());
        // Merges only onto a base that is itself finished. If Boss builds on Enemy and Enemy on
        // Unit, the first pass skips Boss and completes Enemy, and the second completes Boss.
        if (it != ctx.prefabs.end() && !it->second.contains("prefab")) v = merge_prefab(it->second, v);
      }
  if (!j.contains("objects") || !j["objects"].is_array()) ctx.problem("", "objects", "the scene has no \"objects\" array");
  else
    for (auto& o : j["objects"])
      if (auto n = build_node(ctx, o, nullptr, 0)) doc.roots_.push_back(std::move(n));
  // Must come before validation, which loads each asset one at a time.
  prefetch_assets(ctx);
  validate_components(ctx);
  // A single new problem withholds the whole document, so a half-valid scene never reaches
  // instantiate().
  if (problems.size() != before) return std::nullopt;
  return doc;
}

// Creates the document's objects in the world and returns them, each parent before its children.
// Keys are read without type checks, so the document must have passed parsing with the same
// component types registered.
std::vector<GameObject*> SceneLoader::instantiate(World& world, const SceneDoc& doc) {
  std::vector<GameObject*> created;
  std::map<const SceneDoc::Node*, GameObject*> objects;
  std::vector<std::tuple<const SceneDoc::Node*, Component*, const json*>> comps;
  // The context needs a problem list, but the apply modes never report, so this one stays empty.
  std::vector<SceneProblem> none;
  Ctx ctx{world, doc.file_, none, {}, {}, {}, const_cast<std::vector<std::unique_ptr<SceneDoc::Node>>*>(&doc.roots_)};
  // Ids are needed for references; collect them again.
  std::function<void(const SceneDoc::Node*)> index = [&](const SceneDoc::Node* n) {
    if (n->data.contains("id")) ctx.ids[n->data["id"].get<std::string>()] = const_cast<SceneDoc::Node*>(n);
    for (auto& c : n->children) index(c.get());
  };
  for (auto& r : doc.roots_) index(r.get());

  std::function<void(const SceneDoc::Node*, GameObject*)> make = [&](const SceneDoc::Node* n, GameObject* parent) {
    GameObject& o = world.create(n->name, parent ? &parent->transform() : nullptr);
    // Recorded for the second pass, where references are turned from nodes into objects.
    objects[n] = &o;
    created.push_back(&o);
    const json& d = n->data;
    if (d.contains("tag")) o.set_tag(d["tag"].get<std::string>());
    if (d.contains("layer")) o.set_layer(d["layer"].is_string() ? layer_from_name(d["layer"]) : d["layer"].get<int>());
    if (d.contains("active")) o.set_active(d["active"].get<bool>());
    if (d.contains("position")) o.transform().set_local_position({d["position"][0], d["position"][1], d["position"][2]});
    if (d.contains("rotation")) {
      // The same rule as in the checks: four numbers are a quaternion, three are Euler degrees.
      auto& r = d["rotation"];
      o.transform().set_local_rotation(r.size() == 4 ? Quat{r[0], r[1], r[2], r[3]}
                                                     : Quat::euler(r[0].get<float>(), r[1].get<float>(), r[2].get<float>()));
    }
    if (d.contains("scale")) o.transform().set_local_scale({d["scale"][0], d["scale"][1], d["scale"][2]});
    if (d.value("keep", false)) world.keep_across_loads(o);
    if (d.contains("components"))
      for (auto& c : d["components"]) {
        const TypeInfo* ti = world.types().find(c["type"].get<std::string>());
        Component& comp = o.add_component(*ti);
        JsonFields v(ctx, const_cast<SceneDoc::Node*>(n), c, ti->name, JsonFields::ApplyValues, nullptr);
        Describe desc(v);
        comp.describe(desc);
        if (c.contains("enabled") && !c["enabled"].get<bool>()) comp.set_enabled(false);
        // Keeps a pointer into the document's JSON, which is why d is a reference and not a copy.
        comps.push_back({n, &comp, &c});
      }
    for (auto& ch : n->children) make(ch.get(), &o);
  };
  for (auto& r : doc.roots_) make(r.get(), nullptr);
  // References last, once every object exists.
  for (auto& [n, comp, data] : comps) {
    // Describes each component a second time, now touching only references, so an object can point
    // at one created after it.
    JsonFields v(ctx, const_cast<SceneDoc::Node*>(n), *data, comp->type().name, JsonFields::ApplyRefs, &objects);
    Describe desc(v);
    comp->describe(desc);
  }
  return created;
}

// Registers every scene found directly in the folder without building any of them. A bad file is
// reported and skipped, and the rest are still registered.
bool SceneLoader::load_catalog(World& world, const std::string& folder, std::vector<SceneProblem>& problems) {
  size_t before = problems.size();
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  if (ec) {
    problems.push_back({folder, "", "", "cannot read the scenes folder: " + ec.message()});
    return false;
  }
  // Directory order is unspecified; sorting makes the registration order, and the winner among
  // duplicates, the same on every run.
  std::sort(files.begin(), files.end());
  std::map<int, std::string> by_index;
  std::map<std::string, std::string> by_name;
  for (auto& f : files) {
    std::ifstream in(f);
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("scene")) continue;  // prefab files and others
    if (!j["scene"].is_string()) {
      problems.push_back({f.string(), "", "scene", "expected a string"});
      continue;
    }
    std::string name = j["scene"];
    int index = j.value("build_index", -1);
    if (by_name.count(name)) {
      problems.push_back({f.string(), "", "scene", "scene name \"" + name + "\" is also used by " + by_name[name]});
      continue;
    }
    // A negative index means the scene has none, so many scenes may share -1 while each index from
    // 0 up belongs to one.
    if (index >= 0 && by_index.count(index)) {
      problems.push_back({f.string(), "", "build_index",
                          "duplicate build index " + std::to_string(index) + " (also " + by_index[index] + ")"});
      continue;
    }
    by_name[name] = f.string();
    if (index >= 0) by_index[index] = f.string();
    world.add_scene({name, index, f.string()});
  }
  // False means this call added a problem; scenes that passed stay registered even then.
  return problems.size() == before;
}

}  // namespace nw
