/*
 * Checks ray casts, triggers and falling bodies in small scenes built in code. The ray tests
 * change an object and cast again with no frame between, so colliders must follow their objects at
 * once. The trigger tests do need frames: `TriggerLog` scripts write down what they are told as
 * strings, and the tests compare those lists in order. Sizes and positions are chosen so that the
 * expected distances can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/physics/components.h"
#include "tests/support/world_helpers.h"

using namespace nw;

namespace {

// Records the name of the other object, never its own. Put on both sides of a contact, it shows
// that each side is told: the area logs "enter:Player" and the player "enter:Area".
struct TriggerLog : Behaviour {
  NW_TYPE(TriggerLog, Behaviour)
  std::vector<std::string> events;
  void on_trigger_enter(Collider& other) override { events.push_back("enter:" + other.game_object().name()); }
  void on_trigger_exit(Collider& other) override { events.push_back("exit:" + other.game_object().name()); }
};

struct PhysicsScene : ::testing::Test {
  World w;
  void SetUp() override {
    register_scene_types(w.types());
    register_physics_types(w.types());
    w.types().add<TriggerLog>();
    // Makes (400, 300) the exact centre of the screen, which the tap test relies on.
    input(w).set_screen_size({800, 600});
  }
  // The size goes to the collider and the transform keeps its scale, so a box reaches half of
  // `size` to each side of `pos`.
  GameObject& box(const std::string& name, Vec3 pos, Vec3 size, bool trigger = false) {
    GameObject& o = w.create(name);
    o.transform().set_position(pos);
    auto& c = o.add_component<BoxCollider>();
    c.size = size;
    c.is_trigger = trigger;
    return o;
  }
};

TEST_F(PhysicsScene, TapRayThroughTheScreenCentreReachesFourUnits) {
  GameObject& cam = w.create("Main Camera");
  cam.set_tag("MainCamera");
  cam.add_component<Camera>();
  GameObject& door = box("Door", {0, 0, 3.5f}, {1, 2, 0.1f});
  Ray r = Camera::main(w)->screen_point_to_ray({400, 300});
  EXPECT_NEAR(r.direction.z, 1.0f, 1e-5);
  EXPECT_NEAR(r.origin.z, 0.3f, 1e-5);  // from the near plane
  auto hit = physics::raycast(w, r, 4.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->game_object->name(), "Door");
  // The door is 0.1 thick, so its near face is at 3.5 - 0.05 = 3.45. Distance is counted from the
  // ray's origin at 0.3, not from the camera, which gives 3.15.
  EXPECT_NEAR(hit->distance, 3.45f - 0.3f, 0.02f);
  // The near face is now at 4.75, or 4.45 along the ray: out of reach at 4 units, within reach at
  // 5.
  door.transform().set_position({0, 0, 4.5f + 0.3f});
  EXPECT_FALSE(physics::raycast(w, r, 4.0f));
  EXPECT_TRUE(physics::raycast(w, r, 5.0f));
  // A point off centre turns the ray the right way.
  Ray up_right = Camera::main(w)->screen_point_to_ray({800, 600});
  // Screen y grows upwards, so the corner (800, 600) is the top right one.
  EXPECT_GT(up_right.direction.x, 0);
  EXPECT_GT(up_right.direction.y, 0);
  // The opposite conversion: a point on the centre ray must land on the pixel the ray was made
  // from.
  Vec3 back = Camera::main(w)->world_to_screen_point(r.point(3));
  EXPECT_NEAR(back.x, 400, 0.01);
  EXPECT_NEAR(back.y, 300, 0.01);
}

TEST_F(PhysicsScene, SwitchedOffColliderAndIgnoreRaycastLetTheRayThrough) {
  GameObject& door = box("Door", {0, 0, 2}, {2, 2, 0.1f});
  box("Back", {0, 0, 5}, {2, 2, 0.1f});
  // Fills z = 0.5 to 1.5, in front of both doors, so it would be the first hit if its layer didn't
  // exclude it.
  GameObject& volume = box("HandIconVolume", {0, 0, 1}, {2, 2, 1}, true);
  volume.set_layer(kIgnoreRaycastLayer);
  auto hit = physics::raycast(w, {0, 0, 0}, {0, 0, 1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->game_object->name(), "Door");
  // Switches off the collider alone; the object stays active, yet the ray goes on to the box
  // behind.
  door.get_component<BoxCollider>()->set_enabled(false);
  hit = physics::raycast(w, {0, 0, 0}, {0, 0, 1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->game_object->name(), "Back");
  // A trigger on the default layer does block taps.
  volume.set_layer(0);
  hit = physics::raycast(w, {0, 0, 0}, {0, 0, 1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->game_object->name(), "HandIconVolume");
}

TEST_F(PhysicsScene, MovedObjectsCarryTheirColliders) {
  GameObject& door = box("Door", {0, 0, 2}, {2, 2, 0.1f});
  EXPECT_TRUE(physics::raycast(w, {0, 0, 0}, {0, 0, 1}, 10));
  door.transform().set_position({10, 0, 2});
  EXPECT_FALSE(physics::raycast(w, {0, 0, 0}, {0, 0, 1}, 10));
  door.set_active(false);
  // Moved back into the ray's path while hidden. It must still be missed, and then be found at
  // this new place, not the old one, once it is shown.
  door.transform().set_position({0, 0, 2});
  EXPECT_FALSE(physics::raycast(w, {0, 0, 0}, {0, 0, 1}, 10));  // hidden objects are hit by nothing
  door.set_active(true);
  EXPECT_TRUE(physics::raycast(w, {0, 0, 0}, {0, 0, 1}, 10));
}

TEST_F(PhysicsScene, TriggerEnterAndLeaveForAWalkingCharacterIncludingHideAndDestroy) {
  box("Ground", {0, -0.5f, 0}, {40, 1, 40});
  // Covers z = 3 to 7. The player starts at z = 0, outside it, so no event is due before the walk.
  GameObject& area = box("Area", {0, 1, 5}, {4, 2, 4}, true);
  auto& log = area.add_component<TriggerLog>();
  GameObject& player = w.create("Player");
  player.set_tag("Player");
  player.transform().set_position({0, 1.1f, 0});
  auto& cc = player.add_component<CharacterController>();
  cc.height = 1.8f;
  cc.radius = 0.4f;
  auto& seen = player.add_component<TriggerLog>();
  auto walk = [&](Vec3 step, int frames) {
    for (int i = 0; i < frames; ++i) {
      // The small downward part presses the character onto the ground in each move, which the
      // grounded check below depends on.
      cc.move(step + Vec3{0, -0.1f, 0});
      w.frame(0.02f);
    }
  };
  walk({0, 0, 0.05f}, 100);  // 5 units forward, into the area
  EXPECT_NEAR(player.transform().position().z, 5.0f, 0.1f);
  // Exactly one event though the player spent many frames inside: entering is reported once, not
  // for each frame of overlap.
  ASSERT_EQ(log.events, (std::vector<std::string>{"enter:Player"}));
  EXPECT_EQ(seen.events, (std::vector<std::string>{"enter:Area"}));
  EXPECT_TRUE(cc.is_grounded());
  // Another 5 units lead to about z = 10, well clear of the area's far side at 7.
  walk({0, 0, 0.05f}, 100);  // and out the other side
  EXPECT_EQ(log.events, (std::vector<std::string>{"enter:Player", "exit:Player"}));
  walk({0, 0, -0.05f}, 100);  // back in
  ASSERT_EQ(log.events.back(), "enter:Player");
  // The exit is expected from this call itself, with no frame run before the check.
  player.set_active(false);   // hidden: it leaves
  EXPECT_EQ(log.events.back(), "exit:Player");
  player.set_active(true);
  // Showing the player again inside the area counts as a new entry, which is found by stepping the
  // physics, so frames must pass before the check.
  w.frame(0.02f);
  w.frame(0.02f);
  EXPECT_EQ(log.events.back(), "enter:Player");
  w.destroy(player);
  // Destruction waits for the end of a frame, so the exit can be seen only after this one.
  w.frame(0.02f);
  EXPECT_EQ(log.events.back(), "exit:Player");
}

TEST_F(PhysicsScene, AFallingBodysTriggerMeetsTheGround) {
  box("Ground", {0, -0.5f, 0}, {40, 1, 40});
  GameObject& crate = w.create("Crate");
  crate.transform().set_position({0, 5, 0});
  crate.add_component<Rigidbody>();
  crate.add_component<BoxCollider>();
  GameObject& sensor = w.create("Sensor", &crate.transform());
  auto& trig = sensor.add_component<BoxCollider>();
  trig.is_trigger = true;
  // Larger than the crate by 0.1 on each side, so the sensor still overlaps the ground when the
  // crate has come to rest on it.
  trig.size = {1.2f, 1.2f, 1.2f};
  auto& log = sensor.add_component<TriggerLog>();
  nw::test::step(w, 2.0);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);  // resting on the ground
  ASSERT_FALSE(log.events.empty());
  // The first event must be the ground, so the sensor may not have reported the crate it hangs on
  // before that.
  EXPECT_EQ(log.events.front(), "enter:Ground");
}

}  // namespace
