// The interface layer's draw list for this frame.
#pragma once

#include "platform/ui/ui_draw_list.h"

namespace nw {
class World;
UiDrawList collect_ui_draw_list(World& w);
void install_look_settings(World& w);
}  // namespace nw
namespace nw {
// The screen rectangle of the first shown interface element that carries a
// component of the named type (the joystick, the look pad).
bool find_control_rect(World& w, const char* type_name, UiRect& out);
}  // namespace nw
