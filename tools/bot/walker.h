// Walking as a player walks with a phone: the look pad turns the body along
// the way (found on the walking grid, as a player knows the level), the
// joystick pushes forward, and the ghost is kept out of view while turning.
// A closed door in the way is reported so the player can tap it open; a wall
// or a prop he keeps running into is backed away from.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/core/core.h"
#include "tools/bot/hands.h"
#include "tools/bot/threats.h"
#include "tools/bot/walk_grid.h"

namespace nwbot {

// Tags of the things a tap opens that may stand in the way.
bool is_closed_door(const nw::GameObject& o);

class Walker {
 public:
  enum class Result { Arrived, Walking, Door, Stuck, NoWay };
  // Whether a standing place will do, given the eyes' position there.
  using Accept = std::function<bool(nw::Vec3 eye)>;

  explicit Walker(WalkGrid& grid) : grid_(grid) {}

  // One frame of walking toward a floor within `radius` of `goal`
  // (horizontally) from which the eyes are within `reach` of it (and which
  // `accept` takes, when given); `now` is the run's clock in seconds.
  Result step(nw::World& w, Hands& hands, Threats& threats, nw::Vec3 goal, float radius, double now,
              float reach = 1e9f, const Accept& accept = nullptr, int salt = 0);
  // Lifts the thumb from the joystick; the view stays where it is.
  void stop(Hands& hands);
  // The closed door when the result was Door.
  nw::GameObject* door() const { return door_.get(); }
  // Forget the way (a new goal, or a door just opened).
  void reset();
  // Where the way found ends (the place to stand), when there is one.
  bool has_route() const { return !route_.empty(); }
  nw::Vec3 route_end() const { return route_.empty() ? nw::Vec3{} : route_.back(); }

  // The heading last walked toward and the stick's last push, for following a game.
  float wanted_heading() const { return want_; }
  Result last_result() const { return last_; }
  nw::Vec2 last_push() const { return push_; }

  // One frame of turning toward a point (yaw and pitch), keeping the ghost out
  // of view on the way; true once the view is within `tolerance` degrees.
  static bool face(nw::World& w, Hands& hands, Threats& threats, nw::Vec3 point, float tolerance,
                   bool mind_ghost = true);
  // One frame of turning the body to a heading with the head at `pitch`.
  static bool face_heading(nw::World& w, Hands& hands, Threats& threats, float heading, float pitch,
                           float tolerance);

 private:
  Result walk(nw::World& w, Hands& hands, Threats& threats, nw::Vec3 goal, float radius, double now, float reach,
              const Accept& accept, int salt);
  nw::Vec3 lookahead(nw::Vec3 here);
  bool body_fits_along(nw::Vec3 from, nw::Vec3 to);

  WalkGrid& grid_;
  nw::World* world_ = nullptr;
  std::vector<nw::Vec3> route_;
  size_t along_ = 0;
  nw::Vec3 route_goal_;
  double planned_at_ = -1e9;
  struct Sample {
    double t;
    nw::Vec3 p;
  };
  std::deque<Sample> trail_;
  double backing_until_ = -1;
  float backing_side_ = 1;
  int unsticks_ = 0;
  nw::Ref<nw::GameObject> door_;
  float want_ = 0;
  nw::Vec2 push_;
  Result last_ = Result::Walking;
  nw::Vec3 aim_;
};

}  // namespace nwbot
