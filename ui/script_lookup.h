// Reaching scripts that other parts of the game own (the menu click, the
// sensitivity holder, the sound pause, the music, the maniac, the map button,
// the player's health) by their type name and by the names of their fields and
// operations, so the menus build and run whatever else is in the build. A
// holder without the script, or a script without the field or operation, ends
// the caller's step exactly as a missing reference would.
#pragma once

#include "platform/core/core.h"

namespace menus {

// The script of type `type` on `holder`.
nw::Component& script_on(nw::GameObject& holder, const char* type);
// Calls a no-argument operation of the script of type `type` on `holder`.
void call(nw::GameObject& holder, const char* type, const char* op);
// The menu's button click: buttonClick of the soundEffectsMenu on `ljudHolder`.
void menu_click(nw::GameObject& ljudHolder);
// A boolean field of a script.
bool read_bool(nw::Component& script, const char* field);
void write_bool(nw::Component& script, const char* field, bool value);

}  // namespace menus
