#include "tools/bot/reach.h"

#include "tools/bot/door_opener.h"

#include <cmath>

#include "platform/physics/components.h"
#include "platform/scene/scene_components.h"
#include "tools/bot/world_view.h"

namespace nwbot {

using nw::Vec3;

namespace {

constexpr float kTapReach = 4.0f;   // the tap dispatchers' reach from the camera
constexpr float kComfort = 3.4f;    // how near the eyes get before tapping
constexpr float kStandRadius = 2.2f;

bool same_thing(const nw::GameObject& hit, const nw::GameObject& target) {
  if (&hit == &target) return true;
  // Another key, or the same device under another collider, does as well.
  if (target.tag() != "Untagged" && !target.tag().empty() && hit.tag() == target.tag()) return true;
  return hit.name() == target.name();
}

// Locked things that need something first (the crowbar, the code, the keys).
bool is_locked_container(const nw::GameObject& o) {
  return o.tag() == "MetalLock" || o.name() == "BoxLock" || o.name() == "KistLockParent" || o.tag() == "golvlucka";
}


}  // namespace

nw::GameObject* Reach::tap_would_hit(nw::World& w, Vec3 point) {
  nw::Ref<nw::Camera> cam = nw::Camera::main(w);
  if (!cam) return nullptr;
  Vec3 sp = cam->world_to_screen_point(point);
  if (sp.z <= 0) return nullptr;
  nw::Ray ray = cam->screen_point_to_ray({sp.x, sp.y});
  auto hit = nw::physics::raycast(w, ray, kTapReach);
  return hit && hit->game_object ? hit->game_object.get() : nullptr;
}

void Reach::begin(nw::GameObject& target, double now, Walker::Accept stand) {
  target_ = target.ref();
  stand_ = std::move(stand);
  blocker_.reset();
  opener_ = DoorOpener();
  walker_.reset();
  phase_ = Phase::Walk;
  started_ = phase_since_ = now;
  tried_.clear();
  why_.clear();
}

Reach::Result Reach::fail(const std::string& why) {
  why_ = why;
  return Result::Failed;
}

bool Reach::try_elsewhere(Vec3 tried) {
  tried_.push_back(tried);
  walker_.reset();
  phase_ = Phase::Walk;
  return tried_.size() <= 6;
}

Reach::Result Reach::step(nw::World& w, Hands& hands, Threats& threats, double now) {
  if (!target_ || !target_->active_in_hierarchy()) return fail("it is no longer there");
  if (now - started_ > 120) return fail("it took too long to reach");
  nw::GameObject* player = shown_named(w, "Player");
  nw::Ref<nw::Camera> cam = nw::Camera::main(w);
  if (!player || !cam) return fail("the player is gone");
  Vec3 p = aim_point(*target_);
  Vec3 here = player->transform().position();
  Vec3 eye = cam->transform().position();

  switch (phase_) {
    case Phase::Walk: {
      // A place to stand with the thing in sight (or behind something a tap opens).
      nw::GameObject* target = target_.get();
      auto sees = [&w, p, target, this](Vec3 from) {
        for (Vec3 t : tried_)
          if (flat_distance(t, from) < 0.6f) return false;
        if (stand_ && !stand_(from)) return false;
        auto hit = nw::physics::linecast(w, from, p);
        if (!hit || !hit->game_object) return true;
        const nw::GameObject& o = *hit->game_object;
        return same_thing(o, *target) || is_opener(o) || is_locked_container(o) || !WalkGrid::is_solid(*hit->collider);
      };
      Walker::Result r =
          walker_.step(w, hands, threats, p, kStandRadius, now, kComfort, sees, static_cast<int>(tried_.size()));
      if (r == Walker::Result::Arrived) {
        phase_ = Phase::Aim;
        phase_since_ = now;
      } else if (r == Walker::Result::Door) {
        opener_.begin(*walker_.door(), now);
        phase_ = Phase::Opening;
        phase_since_ = now;
      } else if (r == Walker::Result::NoWay) {
        return fail("no way there");
      } else if (r == Walker::Result::Stuck) {
        if (!try_elsewhere(walker_.has_route() ? walker_.route_end() : here)) return fail("stuck on the way");
      }
      return Result::Working;
    }
    case Phase::Aim: {
      walker_.stop(hands);
      if (nw::distance(eye, p) > kComfort + 0.4f) {
        if (!try_elsewhere(here)) return fail("it stays out of reach");
        return Result::Working;
      }
      if (!Walker::face(w, hands, threats, p, 2.0f)) {
        if (now - phase_since_ > 20) return fail("could not turn to it");
        return Result::Working;
      }
      nw::GameObject* hit = tap_would_hit(w, p);
      if (hit && same_thing(*hit, *target_)) {
        hands.lift_look();  // the finger that taps must not be taken for a drag
        Vec3 sp = cam->world_to_screen_point(p);
        hands.tap({sp.x, sp.y});
        phase_ = Phase::Settle;
        phase_since_ = now;
        return Result::Tapped;
      }
      if (hit && is_opener(*hit)) {
        opener_.begin(*hit, now);
        phase_ = Phase::Opening;
        phase_since_ = now;
        return Result::Working;
      }
      if (hit && is_locked_container(*hit)) {
        blocker_ = hit->ref();
        return Result::Blocked;
      }
      // Something else in front (a wall, a post, a piece of furniture): another place to stand.
      if (!try_elsewhere(here)) return fail(hit ? "\"" + hit->name() + "\" is in the way" : "nothing answers the tap");
      return Result::Working;
    }
    case Phase::Opening: {
      if (opener_.taps() > 6) return fail("the door in the way does not open");
      if (!opener_.step(w, hands, threats, walker_, now)) {
        phase_ = Phase::Walk;
        walker_.reset();
      }
      return Result::Working;
    }
    case Phase::Settle:
      // Tapped once and asked again: aim and tap anew.
      if (now - phase_since_ > 0.3) phase_ = Phase::Aim;
      return Result::Working;
  }
  return Result::Working;
}

}  // namespace nwbot
