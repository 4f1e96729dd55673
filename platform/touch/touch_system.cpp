/*
 * Holds the registered pads, updates their axes in begin_frame() and answers axis reads by name. A
 * read sums the registered pads first; the walk over the world's objects runs only for a name in
 * neither the known nor the unknown set, and its result goes into one of them.
 */
#include "platform/touch/touch_system.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/touch/touch_controls.h"

namespace nw {

void TouchSystem::add(TouchPad* p) {
  if (std::find(pads_.begin(), pads_.end(), p) == pads_.end()) pads_.push_back(p);
}

void TouchSystem::remove(TouchPad* p) { pads_.erase(std::remove(pads_.begin(), pads_.end(), p), pads_.end()); }

void TouchSystem::begin_frame(World& w) {
  // Loops over a copy, so a pad that adds or removes itself while updating cannot invalidate the
  // iteration.
  for (TouchPad* p : std::vector<TouchPad*>(pads_)) p->update_axes(w);
}

TouchSystem& touch_system(World& w) {
  if (TouchSystem* s = w.system<TouchSystem>()) return *s;
  return w.add_system<TouchSystem>();
}

bool is_touch_axis(World& w, std::string_view name) {
  for (GameObject* o : w.objects())
    for (TouchPad* p : o->get_components<TouchPad>())
      if (p->has_axis(name)) return true;
  return false;
}

float touch_axis(World& w, std::string_view name) {
  TouchSystem& s = touch_system(w);
  float sum = 0;
  bool known = false;
  for (TouchPad* p : s.pads())
    if (p->has_axis(name)) {
      known = true;
      // Pads that share a name add up without a clamp: 0.75 and 0.5 read as 1.25.
      sum += p->axis(name);
    }
  if (known) return sum;
  std::string n(name);
  if (s.known().count(n) || s.reported_unknown(n)) return 0;
  if (is_touch_axis(w, name)) s.known().insert(n);
  else if (s.report_unknown(n)) w.log().warning("touch axis \"" + n + "\" is not set up on any TouchPad; it reads 0");
  return 0;
}

void register_touch_types(TypeRegistry& r) { r.add<TouchPad>(); }

void register_touch(World& w) {
  register_touch_types(w.types());
  touch_system(w);
}

}  // namespace nw
