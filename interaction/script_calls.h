// Calls into scripts that other parts of the game own (the effect players, the
// footsteps), by the script's type name and the operation's name, so this
// folder builds whether or not those scripts are in the build yet.
#pragma once

#include "platform/core/core.h"

namespace interaction {

// Calls `op` of the script named `script` on `holder`. A holder without that
// script ends the caller's step, exactly as a missing component would; so does
// a script without that operation.
void call_script(nw::GameObject& holder, const char* script, const char* op);

}  // namespace interaction
