// The maniac's stage: the floor, the fourteen waypoints, the player, and the
// maniac with his model (clips "Walk", "walk", "idle", "attack" whose event
// calls hitPlayer, "ManiacHeadAnim"), door ray, breathing holder and hand.
#pragma once

#include <string>

#include "antagonists/AIfollow.h"
#include "antagonists/monsterBreathing.h"
#include "platform/anim/animation.h"
#include "platform/nav/components.h"
#include "tests/antagonists/stage.h"

namespace antagonists_test {

enum class Waypoints {
  Ring,       // a ring of radius 15 about the origin, Nav1 at +x
  AtManiac,   // all fourteen where the maniac stands, so he never walks off
};

struct ManiacPlace {
  explicit ManiacPlace(Waypoints w = Waypoints::AtManiac, nw::Vec3 p = {}, std::string extra = "")
      : position(p), waypoints(w), extra_fields(std::move(extra)) {}
  nw::Vec3 position;
  Waypoints waypoints;
  std::string extra_fields;  // appended to the AIfollow entry, e.g. R"(, "followSpeed": 0)"
};

std::string maniac_objects(const ManiacPlace& m);
std::string waypoint_objects(const ManiacPlace& m);

class ManiacStage : public Stage {
 public:
  // Floor, waypoints, player and maniac, plus any `extra` objects.
  void build(const ManiacPlace& m, const PlayerPlace& p, const std::string& extra = "");
  AIfollow& ai() { return script<AIfollow>("Maniac"); }
  nw::NavMeshAgent& agent() { return script<nw::NavMeshAgent>("Maniac"); }
  nw::Animation& model() { return script<nw::Animation>("Maniac/Model"); }
  nw::AudioSource& roarSource() { return script<nw::AudioSource>("Maniac/Model"); }
  monsterBreathing& breathing() { return script<monsterBreathing>("Maniac/Breath"); }
  void placePlayer(nw::Vec3 p) { object("Player").transform().set_position(p); }
  // The player put `d` units from the maniac along +z of the maniac's position.
  void playerAt(float d);
  const std::string& targetName() { return ai().target->game_object().name(); }
};

}  // namespace antagonists_test
