/*
 * Finds scripts, operations and fields by name at run time and throws nw::MissingReference with
 * the name that failed. menu_click goes through call, and call through script_on, so a click can
 * fail on the script or on the operation.
 */
#include "ui/script_lookup.h"

namespace menus {

nw::Component& script_on(nw::GameObject& holder, const char* type) {
  const nw::TypeInfo* t = holder.world().types().find(type);
  // An unknown type name and a holder without the component both give null here, so both throw the
  // type name below.
  nw::Component* c = t ? holder.get_component(*t) : nullptr;
  if (!c) throw nw::MissingReference(type);
  return *c;
}

void call(nw::GameObject& holder, const char* type, const char* op) {
  nw::Component& c = script_on(holder, type);
  if (!holder.world().call_operation(c, op)) throw nw::MissingReference(op);
}

void menu_click(nw::GameObject& ljudHolder) { call(ljudHolder, "soundEffectsMenu", "buttonClick"); }

bool read_bool(nw::Component& script, const char* field) {
  auto v = nw::component_field(script, field);
  // A field that exists but is not a boolean counts as missing; nothing is converted.
  if (!v || !v->is_boolean()) throw nw::MissingReference(field);
  return v->get<bool>();
}

void write_bool(nw::Component& script, const char* field, bool value) {
  if (!nw::set_component_field(script, field, value, nullptr)) throw nw::MissingReference(field);
}

}  // namespace menus
