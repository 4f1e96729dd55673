/*
 * Writes the maniac's scene as JSON text and loads it. The object builders return entries without
 * a closing comma; build() joins them to the floor and the player, and Stage::load() wraps the
 * whole in one scene. The accessors look objects up by name, so they work only after build() has
 * succeeded, and a renamed child must be renamed in the AIfollow paths too.
 */
#include "tests/antagonists/maniac_stage.h"

#include <cmath>

namespace antagonists_test {

namespace {
std::string vec(nw::Vec3 v) {
  return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}
}  // namespace

// Ring ignores the maniac's position and steps by a fourteenth of a turn: Nav1 lands at (15, 0,
// 0), and Nav8, at angle pi, at x = -15.
std::string waypoint_objects(const ManiacPlace& m) {
  std::string out;
  for (int k = 1; k <= 14; ++k) {
    nw::Vec3 p = m.position;
    if (m.waypoints == Waypoints::Ring) {
      const float a = 2 * nw::kPi * static_cast<float>(k - 1) / 14;
      p = {15 * std::cos(a), 0, 15 * std::sin(a)};
    }
    if (!out.empty()) out += ",\n";
    out += R"({"name": "Nav)" + std::to_string(k) + R"(", "position": )" + vec(p) + "}";
  }
  return out;
}

// extra_fields lands inside the AIfollow entry right after followSpeed, so it must be empty or
// begin with a comma.
std::string maniac_objects(const ManiacPlace& m) {
  return R"({"name": "Maniac", "position": )" + vec(m.position) + R"(,
    "components": [
      {"type": "NavMeshAgent", "speed": 2, "acceleration": 8, "angular_speed": 360},
      {"type": "AudioSource", "loop": true, "play_on_awake": false},
      {"type": "AIfollow", "animationHolder": "Maniac/Model", "yellowRay2": "Maniac/DoorRay",
       "monsterHeadAnim": "Maniac/Model", "BreathingSoundHolder": "Maniac/Breath",
       "screamSoundHolder": "Maniac/Model", "maniacHandSmash": "Maniac/Hand",
       "maniacFootstepsWalk": "assets/sounds/maniac_steps_walk.ogg",
       "maniacFootstepsFollow": "assets/sounds/maniac_steps_chase.ogg", "followSpeed": 3.2)" +
         m.extra_fields + R"(}],
    "children": [
      {"name": "Model", "components": [
        {"type": "Animation", "clips": "tests/antagonists/data/maniac_clips.json"},
        {"type": "AudioSource", "play_on_awake": false},
        {"type": "maniacScream", "mom": "Maniac", "seePlayerSound": "assets/sounds/maniac_roar.ogg",
         "scream": "assets/sounds/maniac_scream.ogg"}]},
      {"name": "DoorRay", "position": [0, 1, 0.3]},
      {"name": "Breath", "components": [
        {"type": "AudioSource", "loop": true, "play_on_awake": false},
        {"type": "monsterBreathing", "walkBreath": "assets/sounds/maniac_breath_walk.ogg",
         "huntBreath": "assets/sounds/maniac_breath_hunt.ogg"}]},
      {"name": "Hand"}]})";
}

void ManiacStage::build(const ManiacPlace& m, const PlayerPlace& p, const std::string& extra) {
  std::string objects = floor_object() + ",\n" + player_objects(p) + ",\n" + waypoint_objects(m) + ",\n" + maniac_objects(m);
  if (!extra.empty()) objects += ",\n" + extra;
  load(objects);
}

// Height is set to 0 whatever the maniac's is: with him at (2, 1, 3), playerAt(5) puts the player
// at (2, 0, 8).
void ManiacStage::playerAt(float d) {
  const nw::Vec3 m = object("Maniac").transform().position();
  placePlayer({m.x, 0, m.z + d});
}

}  // namespace antagonists_test
