// The hinged-door family: each member's clips, tags, re-arm times and collider
// switch; the tap cycle through the dispatcher; the smashed inner door, the
// locker and the slamming trigger.
#include "interaction/OpenCloseDoorV.h"
#include "interaction/OpenCloseOldDoor.h"
#include "interaction/triggerCloseDoor.h"
#include "tests/interaction/stage.h"

using namespace itest;

namespace {

// One row of the family's table: a script by its type name, the two clips it answers to, and what
// it must do to tag and collider while one of them plays. open_wait is in seconds; closing has no
// such field because the test expects about 1 second of every row.
struct Member {
  const char* script;
  const char* opening;
  const char* closing;
  double open_wait;
  const char* open_tag;
  const char* closed_tag;
  bool collider_off;
};

// OpenCloseDoorV has two rows because one script serves both sets of clips and tags. Later tests
// pick rows 0 and 1 by index, so those two must keep their places.
const Member kMembers[] = {
    {"OpenCloseDoors", "OHdoorOpen", "OHdoorClose", 1, "OHdoorOpen", "OHdoorClosed", true},
    {"openCloseGarderob", "OHdoorOpen", "OHdoorClose", 4, "OHdoorOpen", "OHdoorClosed", false},
    {"openCloseGarderobH", "garderobHopen", "garderobHclose", 4, "gardeHdoorOpen", "gardeHdoorClosed", false},
    {"openCloseCabinetH", "cabinetHdoorOpen", "cabinetHdoorClose", 4, "cabinetHdoorOpen", "cabinetHdoorClosed", false},
    {"openCloseCabinetV", "cabinetVdoorOpen", "cabinetVdoorClose", 4, "cabinetVdoorOpen", "cabinetVdoorClosed", false},
    {"OpenCloseOldDoor", "doorOpenR", "doorCloseR", 1, "doorOpen", "doorClosed", true},
    {"OpenCloseDoorV", "InnerDoorHOpen", "InnerDoorHClose", 1, "innerdoorHOpen", "innerdoorHClosed", false},
    {"OpenCloseDoorV", "InnerDoorVOpen", "InnerDoorVClose", 1, "innerdoorVOpen", "innerdoorVClosed", false},
};

// Builds a closed door with just the row's two clips and adds the script last, once tag and clips
// are in place. The name must belong to a known type, since the result of find is used at once.
nw::GameObject& member_door(Stage& s, const Member& m, float distance = 2) {
  nw::GameObject& door = s.animated("Door", m.closed_tag, distance, {m.opening, m.closing});
  door.add_component(*s.w.types().find(m.script));
  return door;
}

bool collider_on(nw::GameObject& door) { return door.get_component<nw::Collider>()->enabled(); }

// Plays the clips directly, with no tap, so the tag changes seen here come from the door's script
// and not from the dispatcher. A new Stage for each row keeps one door's waits out of the next.
TEST(HingedDoors, EachMemberUntagsWhileSwingingAndReArmsWithItsOwnTagsAndTimes) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(std::string(m.script) + " " + m.opening);
    Stage s;
    nw::GameObject& door = member_door(s, m);
    nw::Animation& anim = *door.get_component<nw::Animation>();
    s.frame();
    EXPECT_EQ(door.tag(), m.closed_tag);

    anim.play(m.opening);
    s.frame();
    EXPECT_EQ(door.tag(), "Untagged");
    EXPECT_EQ(collider_on(door), !m.collider_off);
    // Brackets the re-arm from both sides: a wait of 4 is checked after about 3.9 seconds, still
    // untagged, and again after about 4.1, tagged open.
    s.run(m.open_wait - 0.1);
    EXPECT_EQ(door.tag(), "Untagged");
    s.run(0.2);
    EXPECT_EQ(door.tag(), m.open_tag);
    EXPECT_TRUE(collider_on(door));

    // An opening clip played on a door already open changes nothing.
    anim.play(m.opening);
    s.run(0.5);
    EXPECT_EQ(door.tag(), m.open_tag);

    anim.play(m.closing);
    s.frame();
    EXPECT_EQ(door.tag(), "Untagged");
    EXPECT_EQ(collider_on(door), !m.collider_off);
    // The closing wait does not follow open_wait: a wardrobe that needed 4 seconds to re-arm after
    // opening is also checked at about 0.9 and 1.1 here.
    s.run(0.9);
    EXPECT_EQ(door.tag(), "Untagged");
    s.run(0.2);
    EXPECT_EQ(door.tag(), m.closed_tag);
    EXPECT_TRUE(collider_on(door));
  }
}

// Each swing starts its own re-arm, and the second does not cancel the first. The opening at 0 is
// due at 1 second and the closing at 0.5 is due at 1.5, so the tag reads open at about 1.07 and
// closed at about 1.57.
TEST(HingedDoors, AClosingClipDuringTheOpeningIsHonouredAndTheLastReArmWins) {
  Stage s;
  nw::GameObject& door = member_door(s, kMembers[0]);
  door.get_component<nw::Animation>()->play("OHdoorOpen");
  s.run(0.5);
  door.get_component<nw::Animation>()->play("OHdoorClose");
  s.frame();
  EXPECT_EQ(door.tag(), "Untagged");
  s.run(0.55);  // the opening's re-arm fires first
  EXPECT_EQ(door.tag(), "OHdoorOpen");
  s.run(0.5);
  EXPECT_EQ(door.tag(), "OHdoorClosed");
}

TEST(HingedDoors, AnOHDoorAnswersOneTapAtATimeAndATapPassesThroughItWhileItSwings) {
  Stage s;
  s.od->doorOpen = silent_clip("open");
  s.od->cellarDoorClose = silent_clip("close");
  nw::GameObject& door = member_door(s, kMembers[0], 1.5f);
  // Twice as far off as the door, 3 against 1.5, and in line with it, so a tap reaches the car
  // only when the nearer collider is off.
  nw::GameObject& behind = s.animated("Car", "Lcardoor", 3, {"CarDoorL"});
  size_t before = s.voices();

  s.tap();
  EXPECT_TRUE(Stage::playing(door, "OHdoorOpen"));
  EXPECT_EQ(door.tag(), "Untagged");
  EXPECT_EQ(s.voices(), before + 1);

  s.tap();  // no collider: the ray goes on to the car door behind
  EXPECT_EQ(behind.tag(), "Untagged");
  EXPECT_TRUE(Stage::playing(behind, "CarDoorL"));

  s.run(1);
  EXPECT_EQ(door.tag(), "OHdoorOpen");
  // Counted afresh, so that the tap on the car does not enter into the closing sound's check.
  size_t open_sounds = s.voices();
  s.tap();
  EXPECT_TRUE(Stage::playing(door, "OHdoorClose"));
  EXPECT_EQ(door.tag(), "Untagged");
  EXPECT_EQ(s.voices(), open_sounds + 1);
  s.run(1);
  EXPECT_EQ(door.tag(), "OHdoorClosed");
}

// Unlike the door of row 0, the wardrobe keeps its collider while untagged, so it swallows a tap
// without answering it. The taps fall at about 1 and 3.5 seconds, both inside the 4 second wait.
TEST(HingedDoors, AWardrobeJustOpenedIgnoresTapsForFourSeconds) {
  Stage s;
  nw::GameObject& wardrobe = member_door(s, kMembers[1], 1.5f);
  nw::GameObject& behind = s.animated("Car", "Lcardoor", 3, {"CarDoorL"});
  s.tap();
  EXPECT_EQ(wardrobe.tag(), "Untagged");
  for (double wait : {1.0, 2.5}) {
    s.run(wait);
    s.tap();
    EXPECT_FALSE(Stage::playing(wardrobe, "OHdoorClose"));
    EXPECT_EQ(behind.tag(), "Lcardoor");  // its collider stays on: nothing behind is reached
  }
  // Brings the total to about 4 seconds, when the open tag comes back and a tap can close the
  // wardrobe.
  s.run(0.5);
  EXPECT_EQ(wardrobe.tag(), "OHdoorOpen");
  s.tap();
  EXPECT_TRUE(Stage::playing(wardrobe, "OHdoorClose"));
  s.run(1);
  EXPECT_EQ(wardrobe.tag(), "OHdoorClosed");
}

TEST(HingedDoors, TheOldDoorSoundsAtTheDoorAsItStartsToSwing) {
  Stage s;
  nw::GameObject& door = s.animated("Door", "doorClosed", 2, {"doorOpenR", "doorCloseR"});
  auto& old = door.add_component<OpenCloseOldDoor>();
  old.open = silent_clip("creak");  // the closing sound is left unset: that swing stays silent
  s.od->doorOpen = silent_clip("player");
  size_t before = s.voices();
  s.tap();  // the dispatcher's sound at the player, and the door's own
  EXPECT_EQ(s.voices(), before + 2);
  s.run(1.1);
  ASSERT_EQ(door.tag(), "doorOpen");
  // Played without a tap, so the dispatcher adds no sound either, and the count must stay where
  // the opening left it.
  door.get_component<nw::Animation>()->play("doorCloseR");
  s.frame();
  EXPECT_EQ(door.tag(), "Untagged");
  EXPECT_EQ(s.voices(), before + 2);
}

// Losing its health takes the door out of play at once: untagged, without a collider, its stop
// hidden. The object itself stays for about 10 seconds with the smash clip started, and is then
// removed.
TEST(HingedDoors, AnInnerDoorWhoseHealthIsGoneIsSmashedAndRemoved) {
  Stage s;
  nw::GameObject& door = s.animated("InnerDoor", "innerdoorHClosed", 2, {"InnerDoorVSmash", "InnerDoorHOpen"});
  nw::GameObject& stop = s.object("DoorStop");
  auto& v = door.add_component<OpenCloseDoorV>();
  v.doorStop = stop;
  v.doorDeadLjud = silent_clip("smash");
  s.run(1);
  EXPECT_EQ(v.doorHealth, 100);  // set at start-up: it never smashes on its own
  EXPECT_FALSE(v.doorDead);

  size_t before = s.voices();
  v.doorHealth = 0;
  s.frame();
  EXPECT_TRUE(v.doorDead);
  EXPECT_TRUE(Stage::playing(door, "InnerDoorVSmash"));
  EXPECT_EQ(door.tag(), "Untagged");
  EXPECT_FALSE(collider_on(door));
  EXPECT_FALSE(stop.active_self());
  EXPECT_EQ(s.voices(), before + 1);
  // The Ref turns false once the object is destroyed. The plain references door and v dangle from
  // then on, so only this one may be read after the last wait.
  nw::Ref<nw::GameObject> seen = door;
  s.run(9.9);
  EXPECT_TRUE(seen);
  s.run(0.2);
  EXPECT_FALSE(seen);
}

// Neither swing gives the locker a tag back, however long the test waits, which sets it apart from
// the doors in the table.
TEST(HingedDoors, ALockerDoorIsUntaggedForGoodOnceOpened) {
  Stage s;
  nw::GameObject& locker = s.animated("Locker", "lockerClosed", 2, {"LockerDoorOpen", "LockerDoorClose"});
  locker.add_component(*s.w.types().find("lockerdoorscript"));
  nw::Animation& anim = *locker.get_component<nw::Animation>();
  anim.play("LockerDoorOpen");
  s.frame();
  EXPECT_EQ(locker.tag(), "Untagged");
  s.run(5);
  EXPECT_EQ(locker.tag(), "Untagged");
  anim.play("LockerDoorClose");
  s.run(5);
  EXPECT_EQ(locker.tag(), "Untagged");
  // The tag is put back by hand because the script never does it; only then can a second opening
  // show that it still untags.
  locker.set_tag("lockerClosed");
  anim.play("LockerDoorOpen");  // open again after the close: the flag was cleared
  s.frame();
  EXPECT_EQ(locker.tag(), "Untagged");
}

TEST(HingedDoors, TheSlamTriggerShutsItsDoorForThePlayersFirstEntryOnly) {
  Stage s;
  nw::GameObject& door = s.animated("Door", "doorOpen", 8, {"doorCloseR"});
  nw::GameObject& nos = s.object("Nos");
  nw::GameObject& volume = s.object("SlamVolume");
  volume.set_layer(nw::phys::kIgnoreRaycastLayer);
  // With a depth of 1 around z = 3, the volume spans 2.5 to 3.5. The crate starts at z = 1 and
  // moves 4 in its second, which carries it right through.
  volume.transform().set_position({0, 0, 3});
  auto& box = volume.add_component<nw::BoxCollider>();
  box.size = {3, 3, 1};
  box.is_trigger = true;
  auto& slam = volume.add_component<triggerCloseDoor>();
  slam.door = door;
  slam.Nos = nos;

  // A box that is not the player drifts through: nothing.
  nw::GameObject& crate = s.object("Crate");
  crate.set_tag("Untagged");
  crate.transform().set_position({0, 0, 1});
  crate.add_component<nw::BoxCollider>().size = {0.4f, 0.4f, 0.4f};
  auto& body = crate.add_component<nw::Rigidbody>();
  body.use_gravity = false;
  body.set_velocity({0, 0, 4});
  s.run(1);
  EXPECT_FALSE(slam.haveTrigged);
  EXPECT_FALSE(Stage::playing(door, "doorCloseR"));

  auto& cc = s.player->add_component<nw::CharacterController>();
  cc.height = 1.8f;
  cc.radius = 0.4f;
  auto walk = [&](float dz, int frames) {
    for (int i = 0; i < frames; ++i) {
      cc.move({0, 0, dz});
      s.frame();
    }
  };
  // Steps one frame at a time and stops at the entry, so the waits for Nos below count from that
  // moment. The limit of 80 steps, 4 metres, ends the loop if the trigger never fires.
  for (int i = 0; i < 80 && !slam.haveTrigged; ++i) walk(0.05f, 1);  // into the volume
  EXPECT_TRUE(slam.haveTrigged);
  EXPECT_TRUE(Stage::playing(door, "doorCloseR"));
  nw::Ref<nw::GameObject> seen = nos;
  s.run(0.9);
  EXPECT_TRUE(seen);
  s.run(0.2);
  EXPECT_FALSE(seen);

  s.run(1);
  // Sixty steps of 0.05 are 3 metres each way. By now the first slam's clip has ended, so a clip
  // found playing afterwards would mean a second slam.
  walk(-0.05f, 60);  // out, and in again
  walk(0.05f, 60);
  EXPECT_FALSE(Stage::playing(door, "doorCloseR"));
  // Nos was already destroyed before the second entry, and that must not have led to a missing
  // reference.
  EXPECT_EQ(s.w.missing_reference_count(), 0);
}

}  // namespace
