/*
 * Assembles the scene as JSON text, with floor, player and ghost in one comma-separated list, and
 * loads it in a single call; the tests then step the frames themselves.
 */
#include "tests/antagonists/ghost_stage.h"

#include <cmath>

namespace antagonists_test {

namespace {
std::string vec(nw::Vec3 v) {
  return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}
}  // namespace

// The extra fields land inside the NPCMovement entry after its last value, so they must begin with
// a comma. Tests also repeat a key there, such as minimumRange 12, to override the 3 written
// earlier. The "Player/..." paths need a player in the same scene.
std::string ghost_objects(const GhostPlace& g) {
  return R"({"name": "Vethra", "position": )" + vec(g.position) + R"(, "rotation": [0, )" + std::to_string(g.yaw) + R"(, 0],
    "components": [
      {"type": "Rigidbody", "mass": 1},
      {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
      {"type": "NPCMovement", "targetSeePoint": "Player/SeePoint", "targetHightPoint": "Player/Feet",
       "vethraEyes": "Vethra/Eyes", "vethraRight": "Vethra/Right", "vethraLeft": "Vethra/Left",
       "minimumRange": 3, "middleRange": 8, "maximumRange": 16,
       "teleportRepeating": 10, "killTimeShortDist": 60, "killTimeLongDist": 30,
       "teleportPositionXmax": 30, "teleportPositionXmin": 20, "teleportPositionY": 0,
       "teleportPositionZmax": 30, "teleportPositionZmin": 20,
       "enemySightedSound": "assets/sounds/ghost_whisper.ogg",
       "enemySightedSoundFar": "assets/sounds/ghost_whisper_far.ogg")" +
         g.extra_fields + R"(}],
    "children": [
      {"name": "Eyes", "position": [0, 1.6, 0]},
      {"name": "Right", "position": [0.25, 1.6, 0]},
      {"name": "Left", "position": [-0.25, 1.6, 0]},
      {"name": "LookAt", "position": [0, 1.6, 0]}]})";
}

void GhostStage::build(const GhostPlace& g, const PlayerPlace& p, const std::string& extra, const char* floor_tag) {
  // Only the height is replaced: whatever y the caller gave, the player starts at -0.05, while x
  // and z stand.
  PlayerPlace on_floor = p;
  on_floor.position.y = kFloorTop;
  std::string objects = floor_object(floor_tag) + ",\n" + player_objects(on_floor) + ",\n" + ghost_objects(g);
  if (!extra.empty()) objects += ",\n" + extra;
  load(objects);
}

// Height is left out, since she rests 2 cm lower than he does: offsets of 3 in x and 4 in z give
// 5.
float GhostStage::flatDistance() {
  const nw::Vec3 d = ghostAt() - playerBody().position();
  return std::sqrt(d.x * d.x + d.z * d.z);
}

}  // namespace antagonists_test
