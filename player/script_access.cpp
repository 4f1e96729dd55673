/*
 * Looks up components, fields and operations by string at run time. find and read_bool turn a miss
 * into null or false; the others throw nw::MissingReference with the name that was missed.
 */
#include "player/script_access.h"

namespace script_access {

nw::Component* find(nw::GameObject& holder, const char* type) {
  const nw::TypeInfo* t = holder.world().types().find(type);
  return t ? holder.get_component(*t) : nullptr;
}

nw::Component& require(nw::GameObject& holder, const char* type) {
  nw::Component* c = find(holder, type);
  if (!c) throw nw::MissingReference(type);
  return *c;
}

void call(nw::Component& script, const char* op) {
  if (!script.world().call_operation(script, op)) throw nw::MissingReference(op);
}

bool read_bool(nw::Component& script, const char* field) {
  auto v = nw::component_field(script, field);
  // Existence and type are tested before the value, so a number field reads as false.
  return v && v->is_boolean() && v->get<bool>();
}

void write_float(nw::Component& script, const char* field, float value) {
  if (!nw::set_component_field(script, field, value, nullptr)) throw nw::MissingReference(field);
}

}  // namespace script_access
