// The ground the antagonists' tests stand on: a world with every module the
// maniac, the ghost and the scares use, a floor tagged "Terrain", and the
// player as they meet him (capsule, health script with its overlays and sound
// holders, camera, see point).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/components.h"
#include "platform/core/core.h"
#include "player/PlayerHealth.h"

namespace antagonists_test {

struct PlayerPlace {
  explicit PlayerPlace(nw::Vec3 p = {}, float y = 0, nw::Vec3 see = {0, 1.5f, 0}) : position(p), yaw(y), see_point(see) {}
  nw::Vec3 position;
  float yaw;  // degrees; 0 looks along +z
  // The sight lines' aim, in the player's own space (inside his capsule by default).
  nw::Vec3 see_point;
};

// Scene entries (comma-joined JSON objects) for the player and what his health script needs.
std::string player_objects(const PlayerPlace& p);
// A flat floor of box colliders, its top 5 cm below height 0 (rays graze boxes to about a centimetre).
std::string floor_object(const char* tag = "Terrain");

// One world per stage; a test may build several, one per case of a table.
class Stage {
 public:
  Stage();
  ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  // Loads a scene made of `objects` (comma-joined JSON objects); fails the test on any problem.
  void load(const std::string& objects);
  nw::GameObject& object(const char* name);
  template <class T>
  T& script(const char* name) {
    T* s = object(name).get_component<T>().get();
    if (!s) ADD_FAILURE() << name << " has no such script";
    return *s;
  }
  PlayerHealth& health() { return script<PlayerHealth>("Player"); }
  void run(double seconds) { for (int i = 0, n = frames(seconds); i < n; ++i) w.frame(kFrame); }
  static int frames(double seconds) { return static_cast<int>(seconds / kFrame + 0.5); }
  // Voices the audio device is playing now (sources and one-shots).
  size_t voices();

  static constexpr float kFrame = 0.02f;
  nw::World w;
};

}  // namespace antagonists_test
