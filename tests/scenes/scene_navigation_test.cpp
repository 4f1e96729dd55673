// The level can be played through on foot: every waypoint, item place, device
// and trigger volume is reachable on the navigation mesh from "PlayerSpawn",
// every item lies within a tap's reach (4 units) of a walkable point, and the
// player, walking with his own character controller, gets from the spawn to
// the chest with nothing in his way.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/anim.h"
#include "player/NewJoystickScript.h"
#include "platform/nav/components.h"
#include "platform/physics/components.h"
#include "tools/scenes/scene_checks.h"
#include "tools/scenes/scene_copy.h"

using namespace scene_checks;
using ::testing::IsEmpty;

namespace {

std::string lines(const std::vector<std::string>& v) {
  std::string out;
  for (auto& s : v) out += "  " + s + "\n";
  return out;
}

// Walks the player to `goal` the way a thumb on the joystick would: turn
// toward the next corner of the path, push the stick forward. Returns where
// he stopped and, when he got stuck, why.
struct Walk {
  bool arrived = false;
  nw::Vec3 stopped;
  std::string trouble;
};

Walk walk_to(SceneWorld& s, nw::Vec3 goal, double limit_seconds) {
  Walk out;
  nw::GameObject* player = s.at("Player");
  auto* stick = static_cast<NewJoystickScript*>(component(*s.at("Canvas/Joystick"), "NewJoystickScript"));
  const float dt = 1.0f / 60.0f;
  nw::Vec3 last_check = player->transform().position();
  double since_check = 0;
  for (double t = 0; t < limit_seconds; t += dt) {
    nw::Vec3 here = player->transform().position();
    if (nw::Vec3{goal.x - here.x, 0, goal.z - here.z}.length() < 1.2f) {
      out.arrived = true;
      out.stopped = here;
      return out;
    }
    nw::Vec3 aim = goal;
    for (nw::Vec3 c : nw::navigation::path(s.w, here, goal))
      if (nw::Vec3{c.x - here.x, 0, c.z - here.z}.length() > 0.5f) {
        aim = c;
        break;
      }
    float yaw = std::atan2(aim.x - here.x, aim.z - here.z) * nw::kRad2Deg;
    player->transform().set_rotation(nw::Quat::euler(0, yaw, 0));
    stick->inputDir = {0, 1};
    s.w.frame(dt);
    since_check += dt;
    if (since_check > 3.0) {
      nw::Vec3 now = player->transform().position();
      if ((now - last_check).length() < 0.5f) {
        out.stopped = now;
        out.trouble = "stuck near (" + std::to_string(now.x) + ", " + std::to_string(now.y) + ", " + std::to_string(now.z) + ")";
        out.trouble += ", heading for (" + std::to_string(aim.x) + ", " + std::to_string(aim.y) + ", " + std::to_string(aim.z) + ")";
        nw::Vec3 dir = nw::Vec3{aim.x - now.x, 0, aim.z - now.z}.normalized();
        for (float h : {0.3f, 0.9f, 1.7f})
          if (auto hit = nw::physics::raycast(s.w, now + nw::Vec3{0, h, 0}, dir, 1.0f, nw::kDefaultRaycastLayers,
                                              nw::phys::QueryTriggers::Ignore)) {
            out.trouble += ", at " + std::to_string(h).substr(0, 3) + " m up facing " + hit->game_object->path();
            break;
          }
        return out;
      }
      last_check = now;
      since_check = 0;
    }
  }
  out.stopped = player->transform().position();
  out.trouble = "still walking after " + std::to_string(static_cast<int>(limit_seconds)) + " s";
  return out;
}

// The antagonists stay out of a walk that tests the level's geometry.
void calm(SceneWorld& s) {
  component(*s.at("Maniac"), "AIfollow")->set_enabled(false);
  s.at("Vethra")->set_active(false);
}

}  // namespace

TEST(LevelScene, EveryPlaceThePuzzleNeedsCanBeReachedOnFoot) {
  SceneWorld s;
  ASSERT_TRUE(s.load("Scene1"));
  auto f = reachability_failures(s);
  // The car's escape volume counted too, where the open driver's door puts it.
  EXPECT_TRUE(s.at("Car/CarDoorLFrame/CarDoorL/EscapeVolume")->active_self());
  EXPECT_THAT(f, IsEmpty()) << lines(f);
}

TEST(LevelScene, ThePlayerWalksFromTheSpawnToTheChestWithNothingInHisWay) {
  SceneWorld s;
  ASSERT_TRUE(s.load("Scene1"));
  calm(s);
  s.step(0.1);
  nw::Vec3 chest = s.at("GateWall/Chest")->transform().position();
  auto approach = nw::navigation::sample_position(s.w, chest + nw::Vec3{0, 0, -1.4f}, 1.5f);
  ASSERT_TRUE(approach.has_value()) << "no walkable ground in front of the chest";
  Walk w = walk_to(s, *approach, 90);
  EXPECT_TRUE(w.arrived) << w.trouble;
}

TEST(LevelScene, ThePlayerCanWalkDownIntoTheCellarOnceTheHatchIsOpen) {
  SceneWorld s;
  ASSERT_TRUE(s.load("Scene1"));
  calm(s);
  // Start in the kitchen; push the box off and open the hatch as the taps would.
  s.at("PlayerSpawn")->transform().set_position({2.3f, -0.4f, -3.8f});
  s.step(0.1);
  s.at("Farmhouse/Kitchen/WoodenBoxSpot/WoodenBox")->get_component<nw::Animation>()->play("WoodenBox");
  s.at("Farmhouse/Kitchen/HatchHinge/FloorHatch")->get_component<nw::Animation>()->play("Golvlucka");
  s.step(2.0);
  // Down the stairs to their foot, as a player would, then across the cellar.
  nw::Vec3 hatch = s.at("Farmhouse/Kitchen/HatchHinge")->transform().position();
  auto foot = nw::navigation::sample_position(s.w, {hatch.x - 1.15f, -2.9f, -3.6f}, 0.8f);
  ASSERT_TRUE(foot.has_value()) << "no cellar floor at the foot of the stairs";
  Walk down = walk_to(s, *foot, 40);
  ASSERT_TRUE(down.arrived) << down.trouble;
  // Across the cellar, and to its far corner by the boiler.
  for (const char* where : {"Waypoints/Nav14", "Items/FuelPlaces/FuelCan1"}) {
    SCOPED_TRACE(where);
    Walk across = walk_to(s, s.at(where)->transform().position(), 40);
    EXPECT_TRUE(across.arrived) << across.trouble;
    EXPECT_LT(across.stopped.y, -2.5f) << "the player is not down on the cellar floor";
  }
}

TEST(SceneCopies, AWallAroundTheSpawnMakesEveryPlaceUnreachable) {
  SceneCopy copy("scenes/Scene1.json");
  nlohmann::json spawn = copy.object("PlayerSpawn")["position"];
  float x = spawn[0], y = spawn[1], z = spawn[2];
  // Four walls boxing the spawn in.
  int i = 0;
  for (auto [dx, dz, sx, sz] : {std::array<float, 4>{0, 3, 7, 0.5f}, {0, -3, 7, 0.5f}, {3, 0, 0.5f, 7}, {-3, 0, 0.5f, 7}})
    copy.objects().push_back({{"name", "Pen" + std::to_string(i++)},
                              {"position", {x + dx, y + 1, z + dz}},
                              {"components", {{{"type", "BoxCollider"}, {"size", {sx, 4, sz}}}}}});
  SceneWorld s;
  std::string problems;
  ASSERT_TRUE(s.load_file(copy.write(), &problems)) << problems;
  auto f = reachability_failures(s);
  bool chest = false, waypoint = false;
  for (auto& m : f) {
    if (m.find("GateWall/Chest/KistLockParent: device cannot be reached") != std::string::npos) chest = true;
    if (m.find("Waypoints/Nav11: waypoint cannot be reached") != std::string::npos) waypoint = true;
  }
  EXPECT_TRUE(chest && waypoint) << lines(f);
}
