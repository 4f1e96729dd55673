// Prints every component and script type the game knows, with the fields its
// describe() declares (name, kind, what a reference must carry) and its
// bindable operations, as one JSON object. The scene generator's author reads
// it to wire references by their exact names; the scene check reads it to know
// which fields are references.
#include <iostream>

#include "app/game_setup.h"
#include "platform/core/core.h"

namespace {

using json = nlohmann::json;

class SchemaVisitor : public nw::FieldVisitor {
 public:
  json fields = json::array();
  json ops = json::array();
  void add(const char* n, const char* kind, const std::string& target = {}) {
    json f = {{"name", n}, {"kind", kind}};
    if (!target.empty()) f["target"] = target;
    fields.push_back(f);
  }
  void visit(const char* n, bool&) override { add(n, "bool"); }
  void visit(const char* n, int&) override { add(n, "int"); }
  void visit(const char* n, float&) override { add(n, "float"); }
  void visit(const char* n, double&) override { add(n, "float"); }
  void visit(const char* n, std::string&) override { add(n, "string"); }
  void visit(const char* n, nw::Vec2&) override { add(n, "vec2"); }
  void visit(const char* n, nw::Vec3&) override { add(n, "vec3"); }
  void visit(const char* n, nw::Quat&) override { add(n, "rotation"); }
  void visit(const char* n, nw::Color&) override { add(n, "color"); }
  void visit(const char* n, std::vector<float>&) override { add(n, "floats"); }
  void visit(const char* n, std::vector<int>&) override { add(n, "ints"); }
  void visit(const char* n, std::vector<std::string>&) override { add(n, "strings"); }
  void visit(const char* n, nw::RefBase& r) override { add(n, "ref", r.target_type() ? r.target_type()->name : "GameObject"); }
  void visit(const char* n, nw::RefListBase& r) override {
    add(n, "refs", r.target_type() ? r.target_type()->name : "GameObject");
  }
  void visit(const char* n, nw::AssetRefBase& a) override { add(n, "asset", a.kind()); }
  void visit(const char* n, nw::AssetListBase& a) override { add(n, "asset_list", a.kind()); }
  bool wants_operations() const override { return true; }
  void operation(const nw::Operation& o) override {
    static const char* kinds[] = {"none", "float", "int", "bool", "string"};
    ops.push_back({{"name", o.name}, {"arg", kinds[o.arg]}});
  }
};

}  // namespace

int main() {
  nw::TypeRegistry r;
  nw::register_all_types(r);
  json out = json::object();
  for (auto& [name, t] : r.all()) {
    if (!t->create) continue;
    auto c = t->create();
    SchemaVisitor v;
    nw::Describe d(v);
    c->describe(d);
    out[name] = {{"base", t->base ? t->base->name : ""}, {"fields", v.fields}, {"operations", v.ops}};
  }
  std::cout << out.dump(1) << "\n";
  return 0;
}
