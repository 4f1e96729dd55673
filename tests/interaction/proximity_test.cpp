// The proximity devices: volumes that show a hand icon while the player is
// inside, action scripts that act on every touch while the icon shows, and the
// generator, record and box sounds.
#include "audio/soundEffects.h"
#include "game/TextInactivate.h"
#include "interaction/OpenMetalBox.h"
#include "interaction/PushWoodenBox.h"
#include "interaction/StartaGeneratorn.h"
#include "interaction/StartaSkivan.h"
#include "interaction/boxFall.h"
#include "interaction/generatorSound.h"
#include "interaction/playSkiva.h"
#include "tests/interaction/stage.h"

using namespace itest;

namespace {

// A device: its volume 3 units ahead, the hand icon it shows, the effect player.
struct DeviceStage : Stage {
  nw::GameObject& hand = object("Hand", false);
  nw::GameObject& effects = object("SoundHolder");
  nw::GameObject& hint = object("Hint", false);
  // A reference without an initialiser here, so the constructor has to bind it in its initialiser
  // list.
  nw::GameObject& trigger;
  soundEffects& fx = effects.add_component<soundEffects>();

  // Takes the trigger script by name, so one stage serves all the volume types. The name must be
  // registered in the world's types, as the result of find is dereferenced at once.
  explicit DeviceStage(const char* trigger_script = "TriggerGenerator") : trigger(volume("Volume", {0, 0, 3})) {
    nw::Component& t = trigger.add_component(*w.types().find(trigger_script));
    // The script is held as a plain Component, so its pushHand field is reached by name. EXPECT is
    // used because gtest's ASSERT macros return from the function, which a constructor does not
    // allow.
    EXPECT_TRUE(bind_field(t, "pushHand", hand));
    hint.add_component<TextInactivate>();
    fx.knappSkivspelare = silent_clip("click");
    fx.lockedBox = silent_clip("locked");
    fx.boxBreak = silent_clip("break");
    fx.boxMove = silent_clip("move");
    walker();
  }
  // Sixty steps of 0.05 make 3 units, from the start to the volume. The steps are relative, so
  // walk_out brings the player back to the start only after a matching walk_in.
  void walk_in() { walk({0, 0, 0.05f}, 60); }
  void walk_out() { walk({0, 0, -0.05f}, 60); }
};

TEST(Proximity, EachVolumeShowsItsHandOnlyWhileThePlayerIsInside) {
  for (const char* script : {"TriggerGenerator", "TriggerSkivspelare", "TriggerMetalBox", "TriggerWoodenBox", "TriggerKista"}) {
    SCOPED_TRACE(script);
    DeviceStage s(script);
    // Something else drifting through is ignored.
    nw::GameObject& crate = s.object("Crate");
    crate.transform().set_position({1, 0, 1});
    crate.add_component<nw::BoxCollider>().size = {0.3f, 0.3f, 0.3f};
    auto& body = crate.add_component<nw::Rigidbody>();
    body.use_gravity = false;
    // At 3 units a second the crate goes from z 1 to z 4 in the one second below, past the
    // volume's z of 3. With gravity off it keeps its height on the way.
    body.set_velocity({0, 0, 3});
    s.run(1);
    EXPECT_FALSE(s.hand.active_self());
    s.walk_in();
    EXPECT_TRUE(s.hand.active_self());
    s.walk_out();
    EXPECT_FALSE(s.hand.active_self());
  }
}

struct GeneratorDevice : DeviceStage {
  nw::GameObject& generator = object("GeneratorSound");
  nw::AudioSource& source = generator.add_component<nw::AudioSource>();
  generatorSound& gen = generator.add_component<generatorSound>();
  nw::GameObject& fuelPicture = object("FuelPicture");
  StartaGeneratorn& start = hand.add_component<StartaGeneratorn>();
  GeneratorDevice() {
    // Keeps the running sound quiet until the script starts it, so is_playing tells whether the
    // generator has got that far.
    source.play_on_awake = false;
    source.set_clip(silent_clip("running", 30));
    gen.generatorStart = silent_clip("start");
    // Both holders are the player, because the fuel can and the generator flag are looked up on
    // the same object.
    start.FuelTankHolder = start.generatorOnHolder = *player;
    start.soundHolder = generator;
    start.text = hint;
    start.pushHand = hand;
    start.Trigger = trigger;
    start.bensindunkPicture = fuelPicture;
  }
  // Counts the one-shots on the generator's own voice, which separates the starting sound from the
  // running clip that is_playing reports.
  size_t one_shots() { return nw::sound::device(w).one_shots_playing(source.voice); }
};

TEST(Proximity, WalkingInWithAThumbOnTheJoystickStartsTheGeneratorAtOnce) {
  GeneratorDevice s;
  s.od->HaveFuelTank = true;
  // Put down before the walk and never lifted: the start must come from a finger that is already
  // resting when the icon appears, not from a new touch.
  nw::input(s.w).finger_down(0, {100, 100});
  s.walk({0, 0, 0.05f}, 20);  // not there yet
  EXPECT_FALSE(s.od->generatorOn);
  nw::Ref<nw::GameObject> volume = s.trigger;
  // Walks one step at a time and stops on the step that starts the generator, so the two seconds
  // are measured from there. The limit of 60 ends the loop if it never starts.
  for (int i = 0; i < 60 && !s.od->generatorOn; ++i) s.walk({0, 0, 0.05f}, 1);
  EXPECT_TRUE(s.od->generatorOn);
  EXPECT_FALSE(s.od->HaveFuelTank);
  EXPECT_FALSE(s.fuelPicture.active_self());
  EXPECT_FALSE(s.hand.active_self());
  EXPECT_FALSE(volume);  // gone with the frame: the icon never returns
  EXPECT_EQ(s.one_shots(), 1u);
  EXPECT_FALSE(s.source.is_playing());
  // 1.9 seconds is just short of the two second wait, and 1.9 + 0.2 = 2.1 is just past it.
  s.run(1.9);
  EXPECT_FALSE(s.source.is_playing());
  s.run(0.2);
  EXPECT_TRUE(s.source.is_playing());  // the running sound, two seconds after the start
}

TEST(Proximity, WithoutFuelTheGeneratorHintComesBackOnEveryTouch) {
  GeneratorDevice s;
  s.walk_in();
  ASSERT_TRUE(s.hand.active_self());
  s.down(0, {100, 100});
  EXPECT_TRUE(s.hint.active_self());
  auto& notice = *s.hint.get_component<TextInactivate>();
  s.run(1);
  // After one second of its three the notice is still sliding, though the resting finger has kept
  // asking for it.
  EXPECT_TRUE(notice.travelDown);
  EXPECT_FALSE(s.od->generatorOn);
  EXPECT_TRUE(s.hand.active_self());
  s.up(0);
  // Later, with the fuel can, the kept icon starts it.
  s.od->HaveFuelTank = true;
  s.tap({100, 100});
  EXPECT_TRUE(s.od->generatorOn);
}

// The base class is built first, so the hand, the volume and the hint exist by the time the
// members and the constructor body use them.
struct MetalBoxDevice : DeviceStage {
  nw::GameObject& box = animated("MetalBox", "MetalLock", 6, {"MetalBox"});
  OpenMetalBox& action = hand.add_component<OpenMetalBox>();
  MetalBoxDevice() : DeviceStage("TriggerMetalBox") {
    action.metalBox = box;
    action.pushHand = hand;
    action.crowBarHolder = *player;
    action.metalBoxTrigger = trigger;
    action.text = hint;
    action.soundHolder = effects;
  }
};

TEST(Proximity, ARefusalRepeatsWhileAFingerRestsAndStopsWhenThePlayerLeaves) {
  MetalBoxDevice s;
  s.walk_in();
  size_t before = s.voices();
  s.down(0, {100, 100});
  s.run(0.2);  // 11 frames with the finger down
  // The refusal comes once a frame for the finger, each time with one sound and one log line.
  EXPECT_EQ(s.w.log().count("No Crowbar"), 11);
  EXPECT_EQ(s.voices(), before + 11);
  EXPECT_TRUE(s.hint.active_self());
  // A second finger doubles it.
  nw::input(s.w).finger_down(1, {700, 100});
  // The second finger was put down through the input directly, without a frame of its own. This
  // frame counts both fingers, which takes 11 to 13.
  s.frame();
  EXPECT_EQ(s.w.log().count("No Crowbar"), 13);
  // Only the second finger is lifted. The first stays down through the walk out and the wait, so
  // it is the hidden icon that ends the refusals.
  s.up(1);
  s.walk_out();
  // Counted afresh after the walk, because refusals go on until the player has left the volume.
  int refusals = s.w.log().count("No Crowbar");
  s.run(0.5);
  EXPECT_EQ(s.w.log().count("No Crowbar"), refusals);
  EXPECT_EQ(s.box.tag(), "MetalLock");
}

TEST(Proximity, TheCrowbarForcesTheMetalBoxOnceAndLeavesItsTag) {
  MetalBoxDevice s;
  s.pick->playerHaveCrowbar = true;
  nw::Ref<nw::GameObject> volume = s.trigger;
  s.walk_in();
  size_t before = s.voices();
  s.tap({100, 100});
  EXPECT_TRUE(Stage::playing(s.box, "MetalBox"));
  // One sound for the whole tap: the icon is hidden as the box opens, so the action does not run
  // again.
  EXPECT_EQ(s.voices(), before + 1);
  EXPECT_FALSE(s.hand.active_self());
  EXPECT_FALSE(volume);
  EXPECT_EQ(s.box.tag(), "MetalLock");  // the tap side's record stays as it was
  EXPECT_EQ(s.w.log().count("No Crowbar"), 0);
}

TEST(Proximity, PushingTheWoodenBoxFreesTheHatchForATap) {
  DeviceStage s("TriggerWoodenBox");
  nw::GameObject& box = s.animated("WoodenBox", "Untagged", 6, {"WoodenBox"});
  // Off to the side, clear of the player's path.
  const nw::Vec2 side{700, 300};
  nw::GameObject& hatch = s.animated("Golvlucka", "Untagged", 2, {"Golvlucka"}, 0.5f, side);
  auto& push = s.hand.add_component<PushWoodenBox>();
  push.woodenBox = box;
  push.pushHand = s.hand;
  push.boxTrigger = s.trigger;
  push.golvlucka = hatch;
  push.soundHolder = s.effects;
  s.walk_in();
  s.tap({100, 100});
  EXPECT_TRUE(Stage::playing(box, "WoodenBox"));
  // The push gives the untagged hatch its tag, and the tap below needs it. Once the hatch has
  // opened, the tag is taken away again, so the order of push and tap matters.
  EXPECT_EQ(hatch.tag(), "golvlucka");
  // The push leaves this flag as it was, so code that wants to know whether the box was pushed by
  // this route cannot rely on it.
  EXPECT_FALSE(s.od->woodenBoxFlyttad);
  EXPECT_FALSE(s.hand.active_self());
  s.tap(side);
  EXPECT_TRUE(Stage::playing(hatch, "Golvlucka"));
  EXPECT_EQ(hatch.tag(), "Untagged");
}

// The action sits on the hand, but the record, the arm and the recording are bound on od, which
// also holds the skivanSpelas flag that tells whether a play is running.
struct RecordDevice : DeviceStage {
  nw::GameObject& record = object("Skiva");
  nw::GameObject& arm = object("SkivArm");
  nw::GameObject& recording = object("SkivaSound", false);
  StartaSkivan& action = hand.add_component<StartaSkivan>();
  RecordDevice() : DeviceStage("TriggerSkivspelare") {
    give_clips(record, {"Skiva"}, 20);
    give_clips(arm, {"skivarm"}, 20);
    od->skiva = record;
    od->skivArm = arm;
    od->skivaSound = recording;
    action.text = hint;
    action.generatorActive = *player;
    action.soundholder = effects;
  }
};

TEST(Proximity, ARestingFingerAtThePoweredRecordPlayerStartsPlayAfterPlay) {
  RecordDevice s;
  s.od->generatorOn = true;
  s.walk_in();
  s.down(0, {100, 100});
  s.frame();
  EXPECT_TRUE(s.od->skivanSpelas);
  EXPECT_TRUE(s.recording.active_self());
  int idle_frames = 0;
  // The loop is long enough for the first play to end. It counts the frames without a play: none
  // would mean the play never ended, and many would mean the resting finger had not asked for
  // another.
  for (int i = 0; i < 410; ++i) {
    s.frame();
    idle_frames += s.od->skivanSpelas ? 0 : 1;
  }
  // The first play has ended and the finger, still down, has asked for the next.
  EXPECT_GE(idle_frames, 1);
  EXPECT_LE(idle_frames, 2);
  EXPECT_TRUE(s.od->skivanSpelas);
  EXPECT_TRUE(s.recording.active_self());
  EXPECT_TRUE(s.hand.active_self());  // the record player keeps its icon
  EXPECT_FALSE(s.hint.active_self());
}

TEST(Proximity, WithoutPowerTheRecordPlayerClicksAndHintsOnEveryTouch) {
  RecordDevice s;
  s.walk_in();
  size_t before = s.voices();
  s.down(0, {100, 100});
  s.run(0.1);  // 6 frames
  // One click for each of the six frames, as the finger is never lifted.
  EXPECT_EQ(s.voices(), before + 6);
  EXPECT_TRUE(s.hint.active_self());
  EXPECT_FALSE(s.od->skivspelareOn);
}

TEST(Proximity, TheRecordsScareSoundPlaysOnItsOwnSource) {
  Stage s;
  nw::GameObject& rec = s.object("Record");
  auto& src = rec.add_component<nw::AudioSource>();
  src.play_on_awake = false;
  auto& scare = rec.add_component<playSkiva>();
  scare.scarySound = silent_clip("scare");
  s.frame();
  ASSERT_TRUE(s.w.call_operation(scare, "SkivLjud"));
  // Counted on this source's voice and not over the whole world, so a sound played elsewhere would
  // not satisfy the check.
  EXPECT_EQ(nw::sound::device(s.w).one_shots_playing(src.voice), 1u);
}

TEST(Proximity, AFallingBoxThudsOnTerrainEveryTimeAndNowhereElse) {
  Stage s;
  // Each slab is 1 deep, so Ground covers z 1.5 to 2.5 and Shelf z 5.5 to 6.5, both at the height
  // at which the box travels.
  auto slab = [&](const char* name, const char* tag, float z) {
    nw::GameObject& g = s.object(name);
    g.set_tag(tag);
    g.transform().set_position({0, -5, z});
    g.add_component<nw::BoxCollider>().size = {4, 0.2f, 1};
  };
  slab("Ground", "Terrain", 2);
  slab("Shelf", "Untagged", 6);
  nw::GameObject& box = s.object("Box");
  box.transform().set_position({0, -5, 0});
  auto& shape = box.add_component<nw::BoxCollider>();
  shape.size = {0.5f, 0.5f, 0.5f};
  // As a trigger the box passes through the slabs instead of being stopped by them, so one
  // straight run can cross both.
  shape.is_trigger = true;
  auto& body = box.add_component<nw::Rigidbody>();
  body.use_gravity = false;
  auto& src = box.add_component<nw::AudioSource>();
  src.play_on_awake = false;
  // The long clip is still sounding when the box comes back, so the second thud adds to the first
  // and the count reaches 2.
  box.add_component<boxFall>().boxLjud = silent_clip("thud", 30);
  auto thuds = [&] { return nw::sound::device(s.w).one_shots_playing(src.voice); };
  // 4 units a second for 2.5 seconds is 10 units, from z 0 past the end of the shelf at 6.5. The
  // reversed speed then brings the box back to the start.
  body.set_velocity({0, 0, 4});
  s.run(2.5);  // through the ground, then the shelf
  EXPECT_EQ(thuds(), 1u);
  body.set_velocity({0, 0, -4});
  s.run(2.5);  // back over both
  EXPECT_EQ(thuds(), 2u);
}

}  // namespace
