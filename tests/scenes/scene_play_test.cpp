// Pieces of the puzzle played in the real level, through taps, touches and
// walking, so the scene's wiring is checked where the player meets it: the
// front door, the generator's hand icon, the record and its caption leading
// to the lock box's code, and the chest opening the way to the ending.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/BetweenScenesValues.h"
#include "interaction/CountKeys.h"
#include "interaction/OpenDoor.h"
#include "interaction/randomSkivLjud.h"
#include "player/CameraFollowExample.h"
#include "player/NewJoystickScript.h"
#include "platform/audio/components.h"
#include "platform/input/input.h"
#include "platform/physics/components.h"
#include "platform/scene/scene_components.h"
#include "platform/ui/ui.h"
#include "tools/scenes/scene_copy.h"
#include "tools/scenes/scene_world.h"

using namespace scene_checks;

namespace {

constexpr float kDt = 1.0f / 60.0f;

template <class T>
T& script(SceneWorld& s, const std::string& path, const char* type) {
  nw::GameObject* o = s.at(path);
  if (!o) throw std::runtime_error("no object " + path);
  nw::Component* c = component(*o, type);
  if (!c) throw std::runtime_error(path + " has no " + type);
  return *static_cast<T*>(c);
}

// Starts the level with the player standing at `spot`, facing `yaw`, his head
// pitched `pitch` degrees down; the antagonists kept out of the way.
void start_at(SceneWorld& s, nw::Vec3 spot, float yaw, float pitch = 0) {
  ASSERT_TRUE(s.load("Scene1"));
  component(*s.at("Maniac"), "AIfollow")->set_enabled(false);
  s.at("Vethra")->set_active(false);
  s.at("PlayerSpawn")->transform().set_position(spot);
  s.at("Player")->transform().set_rotation(nw::Quat::euler(0, yaw, 0));
  script<CameraFollowExample>(s, "Player/HeadBob/Main Camera", "CameraFollowExample").rotationx = -pitch;
  s.step(0.2);
}

// A finger that lands on the screen where `target` is seen, and lifts.
void tap_at(SceneWorld& s, nw::Vec3 target) {
  auto cam = nw::Camera::main(s.w);
  ASSERT_TRUE(cam);
  nw::Vec3 sp = cam->world_to_screen_point(target);
  ASSERT_GT(sp.z, 0) << "the target is behind the camera";
  nw::input(s.w).finger_down(5, {sp.x, sp.y});
  s.w.frame(kDt);
  nw::input(s.w).finger_up(5);
  s.w.frame(kDt);
}

// A finger on an interface element: down in one frame, up in the next.
void press(SceneWorld& s, const std::string& path) {
  nw::Vec2 c = s.at(path)->get_component<nw::RectTransform>()->screen_rect().center();
  nw::input(s.w).finger_down(7, c);
  s.w.frame(kDt);
  nw::input(s.w).finger_up(7);
  s.w.frame(kDt);
}

nw::Vec3 collider_centre(SceneWorld& s, const std::string& path) {
  nw::GameObject* o = s.at(path);
  auto box = o->get_component<nw::BoxCollider>();
  return o->transform().transform_point(box ? box->center : nw::Vec3{});
}

int digit_word(const std::string& w) {
  static const char* names[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
  for (int i = 0; i < 10; ++i)
    if (w == names[i]) return i;
  return -1;
}

// The digits a caption speaks, in order.
std::vector<int> spoken_digits(const std::string& words) {
  std::vector<int> out;
  std::string word;
  for (char ch : words + " ") {
    if (std::isalpha(static_cast<unsigned char>(ch))) word += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    else {
      if (int d = digit_word(word); d >= 0) out.push_back(d);
      word.clear();
    }
  }
  return out;
}

}  // namespace

TEST(LevelPlay, ATapOnTheFrontDoorFromThePorchOpensItAndItReArmsAsOpen) {
  SceneWorld s;
  start_at(s, {0.3f, -0.4f, -6.3f}, 0);
  nw::GameObject* door = s.at("Farmhouse/FrontDoorFrame/FrontDoor");
  ASSERT_EQ(door->tag(), "doorClosed");
  tap_at(s, collider_centre(s, "Farmhouse/FrontDoorFrame/FrontDoor"));
  EXPECT_EQ(door->tag(), "Untagged") << "the door did not start to open";
  s.step(1.3);
  EXPECT_EQ(door->tag(), "doorOpen");
  // Through the open doorway the hall is walkable: the door's collider is back, swung aside.
  EXPECT_TRUE(door->get_component<nw::BoxCollider>()->enabled());
}

TEST(LevelPlay, StandingAtTheGeneratorWithTheFuelCanAndTouchingStartsIt) {
  SceneWorld s;
  start_at(s, {9.6f, -3.0f, -8.4f}, 0);
  auto& od = script<OpenDoor>(s, "Player", "OpenDoor");
  EXPECT_TRUE(s.at("Canvas/HandIcons/GeneratorHand")->active_self()) << "the hand icon does not show in the volume";
  od.HaveFuelTank = true;
  s.at("Canvas/FuelCanPicture")->set_active(true);
  nw::input(s.w).finger_down(6, {900, 300});
  s.step(0.1);
  nw::input(s.w).finger_up(6);
  s.step(0.1);
  EXPECT_TRUE(od.generatorOn);
  EXPECT_FALSE(od.HaveFuelTank);
  EXPECT_FALSE(s.at("Canvas/FuelCanPicture")->active_self());
  EXPECT_EQ(s.at("Triggers/GeneratorVolume"), nullptr) << "the volume should be gone for good";
  s.step(2.5);
  EXPECT_TRUE(s.at("GeneratorShelter/Generator/Engine")->get_component<nw::AudioSource>()->is_playing());
}

TEST(LevelPlay, TheRecordsCaptionTellsTheCodeThatOpensTheLockBox) {
  SceneWorld s;
  // In the bedroom, facing the desk with the lock box.
  start_at(s, {-3.0f, -0.4f, 3.4f}, 0, 30);
  int number = script<randomSkivLjud>(s, "Farmhouse/LivingRoom/skivspelare", "randomSkivLjud").number;
  ASSERT_GE(number, 1);
  ASSERT_LE(number, 4);
  // With power, a play of the record: its caption shows the recording's words.
  auto& od = script<OpenDoor>(s, "Player", "OpenDoor");
  od.generatorOn = true;
  od.skivspelareOn = true;
  s.step(1.0);
  nw::GameObject* caption = s.at("Canvas/Caption");
  ASSERT_TRUE(caption->active_self()) << "no caption while the record plays";
  std::string words = s.at("Canvas/Caption/Words")->get_component<nw::Text>()->text;
  std::ifstream in("assets/sounds/recordings.json");
  nlohmann::json list = nlohmann::json::parse(in);
  EXPECT_EQ(words, list["recordings"][number - 1]["text"].get<std::string>());
  std::vector<int> code = spoken_digits(words);
  ASSERT_EQ(code.size(), 4u) << words;
  // Tap the box, set the digits the caption told, one plus press at a time.
  tap_at(s, collider_centre(s, "Farmhouse/Bedroom/LockBox/BoxLock"));
  ASSERT_TRUE(s.at("Canvas/CodePanel")->active_self()) << "the tap did not open the code panel";
  EXPECT_EQ(s.w.time().scale(), 0.0f);
  // Pressed with a finger, as on the phone: every press also casts the tap
  // dispatchers' ray into the world behind the panel.
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < code[static_cast<size_t>(i)]; ++k)
      press(s, "Canvas/CodePanel/Plus" + std::to_string(i + 1));
  EXPECT_EQ(s.w.time().scale(), 1.0f) << "the code was not accepted, or a press landed on the box and paused again";
  s.step(0.5);
  EXPECT_NE(s.at("Farmhouse/Bedroom/LockBox/BoxLockOpen"), nullptr) << "the box did not open";
  EXPECT_FALSE(s.at("Canvas/CodePanel")->active_self());
  EXPECT_TRUE(s.at("Canvas/Joystick")->active_self());
  // The play ends after 8 seconds and takes the caption with it.
  s.step(8.0);
  EXPECT_FALSE(caption->active_self());
}

TEST(LevelPlay, TheChestOpensWithSevenKeysAndTheGateEndsTheNight) {
  SceneWorld s;
  start_at(s, {4.0f, -3.0f, 39.4f}, 0, 20);
  script<CountKeys>(s, "Canvas/KeyCountHolder", "CountKeys").keys = 7;
  tap_at(s, collider_centre(s, "GateWall/Chest/KistLockParent"));
  ASSERT_NE(s.at("GateWall/Chest/KistLockParentOpen"), nullptr) << "the chest did not open";
  EXPECT_TRUE(s.at("Triggers/EndTrigger")->active_self());
  // Walk to the gate.
  nw::GameObject* player = s.at("Player");
  auto* stick = static_cast<NewJoystickScript*>(component(*s.at("Canvas/Joystick"), "NewJoystickScript"));
  nw::Vec3 here = player->transform().position(), gate = s.at("Triggers/EndTrigger")->transform().position();
  player->transform().set_rotation(nw::Quat::euler(0, std::atan2(gate.x - here.x, gate.z - here.z) * nw::kRad2Deg, 0));
  for (int i = 0; i < 240 && !s.at("EndScene/EndCamera")->active_self(); ++i) {
    stick->inputDir = {0, 1};
    s.w.frame(kDt);
  }
  ASSERT_TRUE(s.at("EndScene/EndCamera")->active_self()) << "walking to the gate did not start the ending";
  EXPECT_FALSE(player->active_self());
  EXPECT_EQ(nw::Camera::live(s.w)->game_object().name(), "EndCamera");
  // The eyes, the end text, the advert or the menu.
  s.step(14.0);
  EXPECT_GT(s.at("EndScene/NosEyes")->transform().local_scale().x, 0.5f) << "the eyes did not open";
  s.step(14.0);
  EXPECT_EQ(s.w.active_scene_index(), 0);
}

// When the ghost shows up, in seconds of game time, over the first 36 seconds
// of a level played on Hard, with her standing still where she appears.
static std::vector<double> ghost_appearances_on_hard(const std::function<bool(SceneWorld&)>& load) {
  SceneWorld s;
  BetweenScenesValues::difficultyHard = true;
  std::vector<double> jumps;
  if (!load(s)) return jumps;
  component(*s.at("Maniac"), "AIfollow")->set_enabled(false);
  nw::GameObject* ghost = s.at("Vethra");
  nw::set_component_field(*component(*ghost, "NPCMovement"), "moveSpeed", 0.0, nullptr);
  nw::GameObject* player = s.at("Player");
  nw::Vec3 last = ghost->transform().position();
  for (int i = 0; i < 60 * 36; ++i) {
    // Between her appearances the player moves on, so the next one is seen as a jump.
    if (i == 60 * 26) player->transform().set_position(player->transform().position() + nw::Vec3{0, 0, 12});
    s.w.frame(kDt);
    nw::Vec3 now = ghost->transform().position();
    if ((now - last).length() > 3.0f) jumps.push_back(s.w.time().time());
    last = now;
  }
  BetweenScenesValues::difficultyHard = false;
  return jumps;
}

TEST(LevelPlay, TheLevelStartRunsBeforeTheGhostSoHardBringsHerBackEveryThirteenSeconds) {
  // The ghost reads her teleport interval once, when she starts; the level start
  // must have written the difficulty's value by then, which the scene's order gives.
  auto jumps = ghost_appearances_on_hard([](SceneWorld& s) { return s.load("Scene1"); });
  ASSERT_EQ(jumps.size(), 2u);
  EXPECT_NEAR(jumps[0], 20.0, 0.1);
  EXPECT_NEAR(jumps[1], 33.0, 0.1);  // 10 x 1.3 s later
}

TEST(SceneCopies, AGhostPlacedBeforeTheLevelStartKeepsTheScenesInterval) {
  auto jumps = ghost_appearances_on_hard([](SceneWorld& s) {
    SceneCopy copy("scenes/Scene1.json");
    auto& objs = copy.objects();
    for (size_t i = 0; i < objs.size(); ++i)
      if (objs[i]["name"] == "Vethra") {
        nlohmann::json ghost = objs[i];
        objs.erase(objs.begin() + static_cast<long>(i));
        objs.insert(objs.begin(), ghost);
        break;
      }
    return s.load_file(copy.write());
  });
  // The second appearance is 25 x 1.3 s after the first: past the 36 s watched.
  EXPECT_EQ(jumps.size(), 1u);
}

TEST(LevelPlay, OpeningTheDriversDoorAndSteppingInEndsTheNightInTheCar) {
  SceneWorld s;
  ASSERT_TRUE(s.load("Scene1"));
  nw::Transform& car = s.at("Car")->transform();
  // Beside the car's left side, behind the driver's door, facing it: the door
  // swings open toward the front, and the player steps in behind it.
  nw::Vec3 stand = car.transform_point({-2.1f, 0.05f, -1.3f});
  nw::Vec3 door = collider_centre(s, "Car/CarDoorLFrame/CarDoorL");
  float yaw = std::atan2(door.x - stand.x, door.z - stand.z) * nw::kRad2Deg;
  component(*s.at("Maniac"), "AIfollow")->set_enabled(false);
  s.at("Vethra")->set_active(false);
  s.at("PlayerSpawn")->transform().set_position(stand);
  s.at("Player")->transform().set_rotation(nw::Quat::euler(0, yaw, 0));
  script<CameraFollowExample>(s, "Player/HeadBob/Main Camera", "CameraFollowExample").rotationx = -25;
  s.step(0.2);
  tap_at(s, door);
  s.step(1.2);
  nw::GameObject* escape = s.at("Car/CarDoorLFrame/CarDoorL/EscapeVolume");
  ASSERT_TRUE(escape->active_self()) << "the open door did not wake the volume beside it";
  EXPECT_FALSE(s.at("EndScene/ShortEnding")->active_self()) << "the volume woke up round the player";
  // Step in beside the open door.
  nw::GameObject* player = s.at("Player");
  auto* stick = static_cast<NewJoystickScript*>(component(*s.at("Canvas/Joystick"), "NewJoystickScript"));
  nw::Vec3 in = escape->transform().position();
  for (int i = 0; i < 240 && !s.at("EndScene/ShortEnding")->active_self(); ++i) {
    nw::Vec3 here = player->transform().position();
    player->transform().set_rotation(nw::Quat::euler(0, std::atan2(in.x - here.x, in.z - here.z) * nw::kRad2Deg, 0));
    stick->inputDir = {0, 1};
    s.w.frame(kDt);
  }
  ASSERT_TRUE(s.at("EndScene/ShortEnding")->active_self()) << "stepping beside the open door did not start the short ending";
  s.step(9.5);
  EXPECT_TRUE(s.at("Canvas/ShortEndBlack")->active_self());
  EXPECT_TRUE(s.at("Canvas/ShortEndText")->active_self());
  s.step(9.0);  // the words stand for nine seconds, then the menu
  EXPECT_EQ(s.w.active_scene_index(), 0);
}
