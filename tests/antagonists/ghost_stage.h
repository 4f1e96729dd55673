// The ghost's stage: the floor tagged "Terrain", the player, and Vethra — a
// rigid capsule with her eye points (central, right, left, all inside her
// body) and the "LookAt" point the player's view is pulled to. The player
// stands on the floor; her height comes from a point 2 cm below his feet, so
// she rests on it.
#pragma once

#include <string>

#include "antagonists/NPCMovement.h"
#include "tests/antagonists/stage.h"

namespace antagonists_test {

struct GhostPlace {
  explicit GhostPlace(nw::Vec3 p = {0, 0, 5}, float y = 180, std::string extra = "")
      : position(p), yaw(y), extra_fields(std::move(extra)) {}
  nw::Vec3 position;
  float yaw;                 // 180 faces the player at the origin from +z
  std::string extra_fields;  // appended to the NPCMovement entry
};

// Ranges 3 / 8 / 16, drains 60 / 30, teleport box x and z 20 … 30 at height 0.
std::string ghost_objects(const GhostPlace& g);

class GhostStage : public Stage {
 public:
  static constexpr float kFloorTop = -0.05f;
  // Floor, player, then the ghost (the player's scripts tick first), plus `extra` objects.
  void build(const GhostPlace& g, const PlayerPlace& p, const std::string& extra = "", const char* floor_tag = "Terrain");
  NPCMovement& ghost() { return script<NPCMovement>("Vethra"); }
  nw::Vec3 ghostAt() { return object("Vethra").transform().position(); }
  nw::Transform& playerBody() { return object("Player").transform(); }
  float flatDistance();
};

}  // namespace antagonists_test
