// Where a player can walk, felt out of the level itself: a grid of quarter
// metre cells whose floors (with room above for his head) are found with
// rays down, and whose steps to the neighbours (no higher than a stair, no
// wall between) are found with rays across. Paths are searched over it with
// A*. Doors count as open (the player taps them open on the way); the floor
// hatch and the box on it count as they stand, so the cellar opens up once
// they are out of the way. Cells are felt out only when a search reaches
// them, and felt again when something that moves (the hatch, a box) has moved.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/core.h"
#include "platform/physics/components.h"

namespace nwbot {

class WalkGrid {
 public:
  explicit WalkGrid(float cell = 0.25f) : cell_(cell) {}

  // A walking path from `from` (the player's feet) to a floor within `radius`
  // (horizontally) of `to` from which a standing player's eyes are within
  // `reach` of it; cell centres at floor height, `from` first. Empty when
  // there is none within `max_cells` cells searched.
  // `accept`, when given, must also take the eyes' position (1.6 over the floor);
  // `salt` tells different `accept`s apart for remembering failed searches.
  std::vector<nw::Vec3> find_path(nw::World& w, nw::Vec3 from, nw::Vec3 to, float radius, float reach = 3.3f,
                                  const std::function<bool(nw::Vec3)>& accept = nullptr, int salt = 0,
                                  int max_cells = 30000);
  static constexpr float kEyeHeight = 1.6f;
  // The floors that can be walked to within `within` metres of walking,
  // each with the walk's length: for choosing where to run to.
  struct Spot {
    nw::Vec3 at;
    float walk = 0;
  };
  std::vector<Spot> spots_within(nw::World& w, nw::Vec3 from, float within, int max_cells = 20000);
  // The floor under a point (within `below` metres under it, or `above` over it).
  std::optional<nw::Vec3> floor_near(nw::World& w, nw::Vec3 p, float below = 1.2f, float above = 0.5f);

  // Ways found from now on keep away from these places (the maniac, a trigger
  // volume best not entered); a place with radius 0 is left out.
  struct Zone {
    nw::Vec3 at;
    float radius = 0;
    bool soft = false;  // kept out of only while a way round it exists
  };
  void keep_away_from(std::vector<Zone> zones);
  // Whether a standing place lies under open sky (nothing solid overhead).
  bool open_sky(nw::World& w, nw::Vec3 floor);

  // What walking has taught: the body did not get past here, whatever the rays
  // said. Cells within `radius` stay closed for `seconds` of the run.
  void learn_blocked(nw::Vec3 p, float radius, double now, double seconds = 40);
  void set_clock(double now) { now_ = now; }

  // Feel the level again (something that moves has moved).
  void forget();
  // Forgets what it knew when the things that move stand elsewhere than when they were felt.
  void notice_changes(nw::World& w);
  size_t cells_known() const { return columns_.size(); }
  // The floors felt at a point, highest first (for finding out why a way is not found).
  std::vector<float> floors_at(nw::World& w, nw::Vec3 p) {
    return column(w, static_cast<int>(std::floor(p.x / cell_)), static_cast<int>(std::floor(p.z / cell_))).floors;
  }
  bool fits_at(nw::World& w, nw::Vec3 p) {
    auto n = node_near(w, p);
    return n && fits(w, *n);
  }
  int step_between(nw::World& w, nw::Vec3 a, nw::Vec3 b) {
    auto n = node_near(w, a);
    if (!n) return -9;
    return step_to(w, *n, static_cast<int>(std::floor(b.x / cell_)), static_cast<int>(std::floor(b.z / cell_)));
  }
  int rays_cast() const { return rays_; }

  // Whether a collider counts as something to walk on or into: not a trigger,
  // not a door (doors are opened), not a person, an item or a loose body.
  static bool is_solid(const nw::Collider& c);

 private:
  struct Column {
    std::vector<float> floors;  // heights of the walkable floors, highest first
  };
  struct Node {
    int x, z;
    int16_t level;  // index into the column's floors
    bool operator==(const Node&) const = default;
  };
  std::vector<nw::Vec3> search(nw::World& w, const Node& start, nw::Vec3 to, float radius, float reach,
                               const std::function<bool(nw::Vec3)>& accept, int max_cells);
  std::vector<nw::Vec3> by_legs(nw::World& w, const Node& start, nw::Vec3 to, float radius, float reach,
                                const std::function<bool(nw::Vec3)>& accept, int max_cells);
  static int64_t key(int x, int z) {
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z));
  }
  const Column& column(nw::World& w, int x, int z);
  float floor_y(nw::World& w, const Node& n) { return column(w, n.x, n.z).floors[static_cast<size_t>(n.level)]; }
  // The neighbour's floor a step from `n` can reach, or -1.
  int step_to(nw::World& w, const Node& n, int nx, int nz);
  bool clear_between(nw::World& w, nw::Vec3 a, nw::Vec3 b);
  std::optional<Node> node_near(nw::World& w, nw::Vec3 p);
  nw::Vec3 centre(nw::World& w, const Node& n);
  // Whether every side of the cell can be stepped through (away from walls).
  bool open_around(nw::World& w, const Node& n);
  // Whether the player's body fits standing on the cell: nothing higher than a
  // step within his radius at knee, waist or head height.
  bool fits(nw::World& w, const Node& n);
  uint64_t movers_hash(nw::World& w);

  float cell_;
  std::unordered_map<int64_t, Column> columns_;
  std::unordered_map<int64_t, int8_t> steps_;  // per (cell, level, direction): -2 unknown
  std::unordered_map<int64_t, bool> fits_;     // per (cell, level)
  std::unordered_map<int64_t, bool> sky_;      // per (cell, floor height)
  // Goals found out of reach since the level was last felt: asked again, they fail at once.
  std::unordered_map<int64_t, int> no_way_;
  uint64_t movers_ = 0;
  std::vector<nw::Ref<nw::Collider>> movers_list_;
  size_t movers_listed_for_ = static_cast<size_t>(-1);
  struct Learned {
    nw::Vec3 at;
    float radius;
    double until;
  };
  std::vector<Learned> learned_;
  double now_ = 0;
  bool learned_block(nw::Vec3 p) const {
    for (const Learned& l : learned_)
      if (l.until > now_ && flat_distance_sq(p, l.at) < l.radius * l.radius && std::fabs(p.y - l.at.y) < 1.0f) return true;
    return false;
  }
  std::vector<Zone> avoid_;
  std::vector<Zone> active_;  // the zones a search keeps out of: not the one it starts in
  int64_t avoid_key_ = 0;
  bool activate_zones(nw::Vec3 start, bool with_soft = true) {
    active_.clear();
    bool soft = false;
    for (const Zone& z : avoid_)
      if ((with_soft || !z.soft) &&
          (flat_distance_sq(start, z.at) >= z.radius * z.radius || std::fabs(start.y - z.at.y) >= 2.0f)) {
        active_.push_back(z);
        soft = soft || z.soft;
      }
    return soft;
  }

  bool avoided(nw::Vec3 p) const {
    if (learned_block(p)) return true;
    for (const Zone& z : active_)
      if (flat_distance_sq(p, z.at) < z.radius * z.radius && std::fabs(p.y - z.at.y) < 2.0f) return true;
    return false;
  }
  static float flat_distance_sq(nw::Vec3 a, nw::Vec3 b) { return (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z); }
  int rays_ = 0;
};

}  // namespace nwbot
