/*
 * Lets the rest of the app read the interface without knowing its classes: the draw list, which is
 * empty when the world has no UiSystem, and a control's place on the screen.
 */
#include "app/ui_bridge.h"

#include "platform/core/world.h"
#include "platform/ui/ui.h"

namespace nw {

UiDrawList collect_ui_draw_list(World& w) {
  if (auto* u = w.system<UiSystem>()) return u->draw_list();
  return {};
}

// An unknown type name or no match returns false and leaves `out` untouched.
bool find_control_rect(World& w, const char* type_name, UiRect& out) {
  const TypeInfo* t = w.types().find(type_name);
  if (!t) return false;
  for (GameObject* o : w.objects()) {
    if (!o->active_in_hierarchy()) continue;
    Component* c = o->get_component(*t);
    if (!c || !c->enabled()) continue;
    auto rt = o->get_component<RectTransform>();
    if (!rt) continue;
    out = rt->screen_rect();
    return true;
  }
  return false;
}

}  // namespace nw
