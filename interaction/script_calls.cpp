/*
 * Finds the script's type by name, then its component on the holder, and runs the named operation;
 * MissingReference carries whichever name could not be resolved.
 */
#include "interaction/script_calls.h"

namespace interaction {

void call_script(nw::GameObject& holder, const char* script, const char* op) {
  nw::World& w = holder.world();
  const nw::TypeInfo* type = w.types().find(script);
  nw::Component* c = type ? holder.get_component(*type) : nullptr;
  if (!c) throw nw::MissingReference(script);
  if (!w.call_operation(*c, op)) throw nw::MissingReference(op);
}

}  // namespace interaction
