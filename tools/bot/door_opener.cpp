#include "tools/bot/door_opener.h"

#include "platform/scene/scene_components.h"
#include "tools/bot/reach.h"
#include "tools/bot/world_view.h"

namespace nwbot {

namespace {
constexpr float kComfort = 3.4f;
}

bool is_opener(const nw::GameObject& o) {
  // Not the floor hatch: its leaf swings up round whoever stands by it, so it is
  // opened as a task of its own, from a place out of its way.
  const std::string& t = o.tag();
  return is_closed_door(o) || t == "Lcardoor" || t == "Rcardoor";
}

void DoorOpener::begin(nw::GameObject& door, double now) {
  door_ = door.ref();
  busy_ = true;
  since_ = now;
  tapped_ = -1;
}

bool DoorOpener::step(nw::World& w, Hands& hands, Threats& threats, Walker& walker, double now) {
  if (!busy_) return false;
  if (tapped_ >= 0 || !door_ || !door_->active_in_hierarchy() || !is_opener(*door_)) {
    // Tapped (or opened by someone else): let it swing out of the way.
    if (tapped_ < 0) tapped_ = now;
    walker.stop(hands);
    if (now - tapped_ > 1.3) {
      busy_ = false;
      walker.reset();
    }
    return busy_;
  }
  if (now - since_ > 12) {
    busy_ = false;
    return false;
  }
  nw::Ref<nw::Camera> cam = nw::Camera::main(w);
  if (!cam) return busy_ = false;
  nw::Vec3 dp = aim_point(*door_);
  if (nw::distance(cam->transform().position(), dp) > kComfort) {
    walker.step(w, hands, threats, dp, 1.2f, now, kComfort);
    return true;
  }
  walker.stop(hands);
  if (!Walker::face(w, hands, threats, dp, 2.5f)) return true;
  nw::GameObject* hit = Reach::tap_would_hit(w, dp);
  if (hit && hit != door_.get() && is_opener(*hit)) {
    door_ = hit->ref();  // another one in front of it: that one first
    return true;
  }
  if (hit == door_.get()) {
    hands.lift_look();
    nw::Vec3 sp = cam->world_to_screen_point(dp);
    hands.tap({sp.x, sp.y});
    ++taps_;
    tapped_ = now;
  }
  return true;
}

}  // namespace nwbot
