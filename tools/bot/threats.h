// What a careful player keeps an eye on: where the ghost floats and whether
// turning would bring her into view, and whether the maniac has noticed him
// and how close he is. Read each frame from the antagonists' own state, as a
// player reads it from the screen and the sounds.
#pragma once

#include "platform/core/core.h"
#include "tools/bot/world_view.h"

namespace nwbot {

struct GhostView {
  bool present = false;    // shown, and hunting in her teleporting mode
  nw::Vec3 eyes;           // her eye point
  float distance = 0;      // from the player's see point, horizontally
  float reach = 0;         // beyond this she drains nothing (her maximum range)
  float cone = 37;         // half-angle of the player's view cone, degrees
  float heading = 0;       // from the player toward her eyes
  bool in_view = false;    // inside the view cone now
  bool clear_line = false; // nothing stands between her eyes and the player
  bool draining = false;   // she saw the player in her last decision
};

struct ManiacView {
  bool present = false;
  nw::Vec3 position;
  float distance = 1e9f;   // from the player, horizontally
  bool noticed = false;    // he has noticed the player
  bool heading_somewhere = false;  // walking to a waypoint (not after the player)
  nw::Vec3 heading_to;     // that waypoint
  float see_range = 10;    // within this he chases
  double still_for = 0;    // seconds he has stood where he is (stuck on something, or waiting)
  bool striking = false;   // swinging at the player (he stands still to do it; it hurts within 2.5)
};

class Threats {
 public:
  // Reads the antagonists; `dt` is the time since the last look, for how long she has stood in the way.
  void observe(nw::World& w, double dt);
  const GhostView& ghost() const { return ghost_; }
  const ManiacView& maniac() const { return maniac_; }
  float health() const { return health_; }
  bool player_dead() const { return dead_; }

  // Whether the ghost counts for a heading: she is near enough to drain.
  bool ghost_matters() const;
  // Whether facing `heading` would put her in view (with `margin` degrees to spare).
  bool ghost_in(float heading, float margin) const;
  // The signed turn (degrees, right positive) to apply from `current` toward
  // `wanted` without bringing the ghost into view: the wanted turn when that is
  // safe, the long way round when the short way crosses her, and the nearest
  // heading beside her when `wanted` points at her.
  // Notes when `wanted` points at her, so a plan can see she stands in its way.
  float safe_turn(float current, float wanted, float margin);
  // Seconds the bot has wanted to look her way without turning there.
  double ghost_in_the_way_for() const { return blocked_for_; }

 private:
  Finder ghost_finder_{"NPCMovement"}, maniac_finder_{"AIfollow"};
  GhostView ghost_;
  ManiacView maniac_;
  nw::Vec3 maniac_was_;
  double maniac_still_ = 0;
  bool blocked_now_ = false;
  double blocked_for_ = 0;
  float health_ = 100;
  bool dead_ = false;
};

}  // namespace nwbot
