/*
 * Offers each raw touch to the advertising service and hands it to Input only if the service does
 * not take it.
 */
#include "platform/ads/touch_routing.h"

#include "platform/ads/ads_service.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace nw {

void route_finger_down(World& w, int id, Vec2 position) {
  AdsService* s = w.system<AdsService>();
  // The service is looked up, not created, and the null test comes first, so a world without one
  // still gets its touches.
  if (!s || !s->take_finger_down(id)) input(w).finger_down(id, position);
}

void route_finger_move(World& w, int id, Vec2 position) {
  AdsService* s = w.system<AdsService>();
  if (!s || !s->take_finger_move(id)) input(w).finger_move(id, position);
}

void route_finger_up(World& w, int id) {
  AdsService* s = w.system<AdsService>();
  if (!s || !s->take_finger_up(id)) input(w).finger_up(id);
}

void route_finger_cancel(World& w, int id) {
  AdsService* s = w.system<AdsService>();
  if (!s || !s->take_finger_cancel(id)) input(w).finger_cancel(id);
}

}  // namespace nw
