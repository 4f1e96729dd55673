// The tap dispatcher: which touches act, how far they reach, the dispatch
// table, the end-of-frame step and its routines, and the failure rule.
#include "audio/soundEffects.h"
#include "interaction/CountKeys.h"
#include "tests/interaction/stage.h"

using namespace itest;

namespace {

// One row of the tag half of the table: what a tap on the tag plays and leaves.
struct TagRow {
  const char* tag;
  nw::Asset<nw::AudioClip> OpenDoor::*sound;
  const char* clip;
  bool single_use;  // the object is untagged by the tap
};

TEST(TapDispatch, EveryDoorAndCarTagPlaysItsSoundAndClip) {
  const TagRow rows[] = {
      {"stalldoorClosed", &OpenDoor::doorOpen, "StallDoorOpenAnim", true},
      {"OHdoorClosed", &OpenDoor::doorOpen, "OHdoorOpen", false},
      {"OHdoorOpen", &OpenDoor::cellarDoorClose, "OHdoorClose", false},
      {"doorClosed", &OpenDoor::doorOpen, "doorOpenR", false},
      {"doorOpen", &OpenDoor::doorClose, "doorCloseR", false},
      {"golvlucka", &OpenDoor::golvLucka, "Golvlucka", true},
      {"Lcardoor", &OpenDoor::carDoorOpen, "CarDoorL", true},
      {"Rcardoor", &OpenDoor::carDoorOpen, "CarDoorR", true},
  };
  for (const TagRow& row : rows) {
    SCOPED_TRACE(row.tag);
    Stage s;
    // Only the clip the row should play is set, so a sound proves which one played.
    s.od->*row.sound = silent_clip(row.tag);
    nw::GameObject& door = s.animated("Door", row.tag, 2, {row.clip});
    size_t before = s.voices();
    s.tap();
    EXPECT_EQ(s.voices(), before + 1);
    EXPECT_TRUE(Stage::playing(door, row.clip));
    EXPECT_EQ(door.tag(), row.single_use ? "Untagged" : row.tag);
    // Single-use things answer once; a door without its own script answers every tap.
    s.tap();
    EXPECT_EQ(s.voices(), before + (row.single_use ? 1 : 2));
  }
}

TEST(TapDispatch, OnlyAFingerThatLandsThisFrameActsAndTwoLandingTogetherBothAct) {
  Stage s;
  s.od->carDoorOpen = silent_clip("car");
  const nw::Vec2 left{200, 300}, right{600, 300};
  nw::GameObject& l = s.animated("CarL", "Lcardoor", 2, {"CarDoorL"}, 0.5f, left);
  nw::GameObject& r = s.animated("CarR", "Rcardoor", 2, {"CarDoorR"}, 0.5f, right);
  nw::GameObject& hatch = s.animated("Hatch", "golvlucka", 2, {"Golvlucka"});
  s.od->golvLucka = silent_clip("hatch");

  // A finger that lands off every object and then slides over the hatch and
  // rests there never acts.
  nw::input(s.w).finger_down(0, {400, 590});
  s.frame();
  nw::input(s.w).finger_move(0, kCentre);
  s.run(0.2);
  EXPECT_EQ(hatch.tag(), "golvlucka");
  s.up(0);

  size_t before = s.voices();
  nw::input(s.w).finger_down(1, left);
  nw::input(s.w).finger_down(2, right);
  s.frame();
  EXPECT_EQ(l.tag(), "Untagged");
  EXPECT_EQ(r.tag(), "Untagged");
  EXPECT_TRUE(Stage::playing(l, "CarDoorL"));
  EXPECT_TRUE(Stage::playing(r, "CarDoorR"));
  EXPECT_EQ(s.voices(), before + 2);
  // Held down, they do nothing more.
  s.run(0.2);
  EXPECT_EQ(s.voices(), before + 2);
}

TEST(TapDispatch, ReachIsFourUnitsFromTheCamera) {
  for (float distance : {3.85f, 4.15f}) {
    SCOPED_TRACE(distance);
    Stage s;
    nw::GameObject& door = s.animated("Car", "Lcardoor", distance, {"CarDoorL"});
    s.tap();
    EXPECT_EQ(door.tag(), distance < 4 ? "Untagged" : "Lcardoor");
  }
}

TEST(TapDispatch, TheTagDecidesBeforeTheName) {
  Stage s;
  nw::GameObject& panel = s.object("CodePanel", false);
  s.od->BoxLockCode = panel;
  nw::GameObject& box = s.animated("BoxLock", "doorClosed", 2, {"doorOpenR"});
  s.tap();
  EXPECT_TRUE(Stage::playing(box, "doorOpenR"));
  EXPECT_FALSE(panel.active_self());
  EXPECT_EQ(s.w.time().scale(), 1.0f);
}

TEST(TapDispatch, TheLockBoxOpensItsPanelAndPausesTheGame) {
  Stage s;
  nw::GameObject& panel = s.object("CodePanel", false);
  nw::GameObject& joystick = s.object("Joystick");
  nw::GameObject& map = s.object("MapButton");
  nw::GameObject& options = s.object("OptionButton");
  s.od->BoxLockCode = panel;
  s.od->joystick = joystick;
  s.od->mapButton = map;
  s.od->optionButton = options;
  s.thing("BoxLock", "Untagged", 2);
  s.tap();
  EXPECT_TRUE(panel.active_self());
  EXPECT_FALSE(joystick.active_self());
  EXPECT_FALSE(map.active_self());
  EXPECT_FALSE(options.active_self());
  EXPECT_EQ(s.w.time().scale(), 0.0f);
}

TEST(TapDispatch, TheWoodenBoxMovesOnceAndFreesTheHatch) {
  Stage s;
  s.od->flyttaBox = silent_clip("box");
  nw::GameObject& hatch = s.animated("Golvlucka", "Untagged", 3, {"Golvlucka"}, 0.5f, {400, 100});
  s.od->GolvLucka = hatch;
  nw::GameObject& box = s.animated("WoodenBox", "Untagged", 2, {"WoodenBox"}, 1.0f);
  size_t before = s.voices();
  s.tap();
  EXPECT_TRUE(s.od->woodenBoxFlyttad);
  EXPECT_TRUE(Stage::playing(box, "WoodenBox"));
  EXPECT_EQ(hatch.tag(), "golvlucka");
  EXPECT_EQ(s.voices(), before + 1);
  s.run(1.5);
  s.tap();  // the name still matches; the flag refuses
  EXPECT_FALSE(Stage::playing(box, "WoodenBox"));
  EXPECT_EQ(s.voices(), before + 1);
  // The freed hatch opens on a tap, once.
  s.tap({400, 100});
  EXPECT_TRUE(Stage::playing(hatch, "Golvlucka"));
  EXPECT_EQ(hatch.tag(), "Untagged");
}

struct GeneratorStage : Stage {
  nw::GameObject& sound = object("GeneratorSound", false);
  nw::GameObject& picture = object("FuelPicture");
  nw::GameObject& hint = object("GeneratorText", false);
  nw::GameObject& generator = thing("Generator", "Untagged", 2);
  GeneratorStage() {
    od->generatorSound = sound;
    od->bensindunkPicture = picture;
    od->generatorText = hint;
  }
};

TEST(TapDispatch, TheGeneratorWantsTheFuelCanAndStartsOnce) {
  GeneratorStage s;
  s.tap();
  EXPECT_TRUE(s.hint.active_self());
  EXPECT_FALSE(s.od->generatorOn);
  EXPECT_FALSE(s.sound.active_self());

  s.hint.set_active(false);
  s.od->HaveFuelTank = true;
  s.tap();
  EXPECT_TRUE(s.od->generatorOn);
  EXPECT_FALSE(s.od->HaveFuelTank);
  EXPECT_TRUE(s.sound.active_self());
  EXPECT_FALSE(s.picture.active_self());
  EXPECT_EQ(s.generator.name(), "GeneratorOn");
  EXPECT_FALSE(s.hint.active_self());
  // Renamed, it no longer answers: not even the hint.
  s.tap();
  EXPECT_FALSE(s.hint.active_self());
}

struct RecordStage : Stage {
  nw::GameObject& record = object("Skiva");
  nw::GameObject& arm = object("SkivArm");
  nw::GameObject& recording = object("SkivaSound", false);
  nw::GameObject& hint = object("SkivespelarText", false);
  nw::GameObject& effects = object("SoundHolder");
  nw::GameObject& player_thing = thing("skivspelare", "Untagged", 2);
  RecordStage() {
    give_clips(record, {"Skiva"}, 20);
    give_clips(arm, {"skivarm"}, 20);
    od->skiva = record;
    od->skivArm = arm;
    od->skivaSound = recording;
    od->skivespelarText = hint;
    od->soundholder = effects;
    effects.add_component<soundEffects>().knappSkivspelare = silent_clip("button");
  }
};

TEST(TapDispatch, TheRecordPlayerWithoutPowerClicksAndHints) {
  RecordStage s;
  size_t before = s.voices();
  s.tap();
  EXPECT_EQ(s.voices(), before + 1);
  EXPECT_TRUE(s.hint.active_self());
  EXPECT_FALSE(s.od->skivspelareOn);
  EXPECT_FALSE(s.recording.active_self());
}

TEST(TapDispatch, TheRecordPlaysEightSecondsAndAbsorbsRequestsMeanwhile) {
  RecordStage s;
  s.od->generatorOn = true;
  size_t before = s.voices();
  s.down();
  // Started at the end of the very frame of the tap.
  EXPECT_TRUE(s.od->skivanSpelas);
  EXPECT_TRUE(s.recording.active_self());
  EXPECT_TRUE(Stage::playing(s.record, "Skiva"));
  EXPECT_TRUE(Stage::playing(s.arm, "skivarm"));
  EXPECT_EQ(s.voices(), before + 1);
  s.up();
  s.run(4);
  s.tap();  // only the click
  EXPECT_EQ(s.voices(), before + 2);
  EXPECT_TRUE(s.od->skivspelareOn);
  s.run(3.8);
  EXPECT_TRUE(s.recording.active_self());
  s.run(0.2);  // 8 s after the first tap, not after the second
  EXPECT_FALSE(s.recording.active_self());
  EXPECT_FALSE(s.od->skivspelareOn);
  EXPECT_FALSE(s.od->skivanSpelas);
  EXPECT_FALSE(s.hint.active_self());
  // The next request after the end starts a new play.
  s.tap();
  EXPECT_TRUE(s.recording.active_self());
  EXPECT_TRUE(s.od->skivanSpelas);
}

struct ChestStage : Stage {
  nw::GameObject& counter = object("KeyCount");
  CountKeys& keys = counter.add_component<CountKeys>();
  nw::GameObject& panel = object("KeyPanel");
  nw::GameObject& end = object("EndTrigger", false);
  nw::GameObject& need7 = object("Need7KeysText", false);
  nw::GameObject& later = object("TextKistLock", false);
  nw::GameObject& effects = object("SoundHolder");
  nw::GameObject& lock = animated("KistLockParent", "Untagged", 2, {"KistLockOpenNy"});
  ChestStage() {
    keys.keyPanel = counter.add_component<nw::Image>();
    od->keyCountHolder = counter;
    od->keyPanel = panel;
    od->endTrigger = end;
    od->need7KeaysText = need7;
    od->textKistLock = later;
    od->soundholder = effects;
    od->kistaLocked = silent_clip("locked");
    effects.add_component<soundEffects>().kistaOpen = silent_clip("open");
  }
};

TEST(TapDispatch, TheChestRefusesSixKeysAndOpensAtSevenWithTheTextFourSecondsLater) {
  ChestStage s;
  s.keys.keys = 6;
  size_t before = s.voices();
  s.tap();
  EXPECT_TRUE(s.need7.active_self());
  EXPECT_EQ(s.voices(), before + 1);
  EXPECT_EQ(s.lock.name(), "KistLockParent");
  EXPECT_FALSE(s.end.active_self());

  s.keys.keys = 7;
  s.tap();
  EXPECT_EQ(s.voices(), before + 2);
  EXPECT_TRUE(Stage::playing(s.lock, "KistLockOpenNy"));
  EXPECT_EQ(s.lock.name(), "KistLockParentOpen");
  EXPECT_FALSE(s.panel.active_self());
  EXPECT_TRUE(s.end.active_self());
  EXPECT_FALSE(s.od->kistaIsOpen);  // consumed by the same frame's end step
  s.run(3.8);
  EXPECT_FALSE(s.later.active_self());
  // A pause holds the wait.
  s.w.time().set_scale(0);
  s.run(2);
  EXPECT_FALSE(s.later.active_self());
  s.w.time().set_scale(1);
  s.run(0.25);
  EXPECT_TRUE(s.later.active_self());
}

TEST(TapDispatch, CloseDoorRequestRemovesTheStandingFigureAfterSevenTenths) {
  Stage s;
  nw::GameObject& figure = s.object("StandNos");
  s.od->standNos = figure;
  s.od->closeDoor = true;
  s.frame();
  EXPECT_FALSE(s.od->closeDoor);
  nw::Ref<nw::GameObject> seen = figure;
  s.run(0.6);
  EXPECT_TRUE(seen);
  s.run(0.2);
  EXPECT_FALSE(seen);
}

TEST(TapDispatch, AHitWithoutClipAnimationEndsTheFramesWork) {
  RecordStage s;
  s.od->generatorOn = true;
  s.od->skivspelareOn = true;  // a request waiting for this frame's end step
  s.od->doorOpen = silent_clip("door");
  s.thing("BrokenDoor", "doorClosed", 2, {200, 300});
  nw::GameObject& car = s.animated("Car", "Rcardoor", 2, {"CarDoorR"}, 0.5f, {600, 300});
  size_t before = s.voices();
  nw::input(s.w).finger_down(0, {200, 300});
  nw::input(s.w).finger_down(1, {600, 300});
  s.frame();
  EXPECT_EQ(s.voices(), before + 1);  // the sound came before the missing animation
  EXPECT_EQ(car.tag(), "Rcardoor");  // the second finger was not dispatched
  EXPECT_FALSE(s.od->skivanSpelas);  // nor did the end step run
  EXPECT_GE(s.w.missing_reference_count(), 1);
  s.frame();  // the next frame runs normally
  EXPECT_TRUE(s.od->skivanSpelas);
  EXPECT_TRUE(s.recording.active_self());
}

TEST(TapDispatch, AMissingHintEndsTheStepAfterWhatCameBefore) {
  GeneratorStage s;
  s.od->generatorText = nullptr;
  s.od->HaveFuelTank = false;
  s.tap();  // must not throw out of the frame
  s.od->HaveFuelTank = true;
  s.od->bensindunkPicture = nullptr;
  s.tap();
  // Shown and started before the empty reference; the rest of the row is skipped.
  EXPECT_TRUE(s.sound.active_self());
  EXPECT_TRUE(s.od->generatorOn);
  EXPECT_TRUE(s.od->HaveFuelTank);
  EXPECT_EQ(s.generator.name(), "Generator");
}

}  // namespace

// Taps are cast through the camera the scene gives the dispatchers; without one
// the frame's work ends at once.
TEST(TapCamera, TapsNeedTheDispatchersOwnCamera) {
  Stage s;
  nw::GameObject& box = s.object("Box");
  box.transform().set_position({0, 0, 2});
  box.add_component<nw::BoxCollider>();
  s.od->Cam = nullptr;
  s.tap({400, 300});
  EXPECT_GE(s.w.missing_reference_count(), 1);
}
