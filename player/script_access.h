// Reaching scripts that other parts of the game own (the maniac, the ghost, the
// advert script) by their type name and their field and operation names, so the
// player's scripts build and run whether or not those are in the build. Each
// miss behaves as a missing reference would: it ends the caller's step, and
// the engine logs it once.
#pragma once

#include "platform/core/core.h"

namespace script_access {

// The script of type `type` on `holder`, or nullptr (also when no script of
// that name is in the build).
nw::Component* find(nw::GameObject& holder, const char* type);
// The same; a holder without it ends the caller's step.
nw::Component& require(nw::GameObject& holder, const char* type);
// Calls a no-argument operation; a script without it ends the caller's step.
void call(nw::Component& script, const char* op);
// A boolean field; false when the script has no such field.
bool read_bool(nw::Component& script, const char* field);
// Writes a number field; a script without it ends the caller's step.
void write_float(nw::Component& script, const char* field, float value);

}  // namespace script_access
