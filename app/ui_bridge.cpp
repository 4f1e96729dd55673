#include "app/ui_bridge.h"

namespace nw {

// Filled in when the interface module offers its draw list.
UiDrawList collect_ui_draw_list(World&) { return {}; }

}  // namespace nw
namespace nw {
bool find_control_rect(World&, const char*, UiRect&) { return false; }
}  // namespace nw
