// The code lock box: its digits, the combination of the chosen recording, the
// delayed opening, both closers, and the proximity opening whose hidden
// controls both closers give back.
#include <array>
#include <fstream>

#include <nlohmann/json.hpp>

#include "audio/soundEffects.h"
#include "interaction/CloseButton.h"
#include "interaction/CountKeys.h"
#include "interaction/LockBoxCodeHolder.h"
#include "interaction/openLockBox.h"
#include "interaction/randomSkivLjud.h"
#include "tests/interaction/stage.h"

using namespace itest;

namespace {

using Code = std::array<int, 4>;

// Looks a code up by its recording number, not by its place in the table. An unknown number adds a
// non-fatal failure and yields four zeros, so a calling test carries on with a code the freshly
// opened panel already shows.
Code code_of(int recording) {
  for (const auto& c : LockBoxCodeHolder::kCombinations)
    if (c.recording == recording) return {c.digits[0], c.digits[1], c.digits[2], c.digits[3]};
  ADD_FAILURE() << "no combination for recording " << recording;
  return {};
}

TEST(LockBox, TheCombinationTableIsWhatTheRecordingsSay) {
  // The path is relative, so the test has to run from the directory that holds assets/.
  std::ifstream in("assets/sounds/recordings.json");
  ASSERT_TRUE(in) << "assets/sounds/recordings.json is missing";
  nlohmann::json doc = nlohmann::json::parse(in);
  ASSERT_EQ(doc.at("recordings").size(), 4u);
  std::vector<int> numbers;
  for (const auto& rec : doc["recordings"]) {
    int number = rec.at("number");
    SCOPED_TRACE(number);
    numbers.push_back(number);
    EXPECT_EQ(code_of(number), rec.at("code").get<Code>());
  }
  // The per-row lookups would accept a repeated number, such as 1, 1, 3, 4, as long as its code
  // matched. Comparing the whole list in order rules out repeats and gaps.
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4}));
}

// Wires one panel to the three scripts that act on it, and to od, the tap side inherited from
// Stage. The members are references initialised in declaration order, and several use an earlier
// one: chooser needs record, keys needs counter, code needs panel and opener needs hand. Keep that
// order when adding members.
struct LockBoxStage : Stage {
  nw::GameObject& panel = object("CodePanel", false);
  nw::GameObject& box = animated("BoxLock", "Untagged", 2, {"LockBoxOpen"});
  // The chooser's object stays hidden, so its draw never runs and the test sets the number.
  nw::GameObject& record = object("Record", false);
  randomSkivLjud& chooser = record.add_component<randomSkivLjud>();
  nw::GameObject& joystick = object("Joystick");
  nw::GameObject& ring = object("JoystickRing");
  nw::GameObject& movement = object("JoystickMovement");
  nw::GameObject& map = object("MapButton");
  nw::GameObject& options = object("OptionButton");
  nw::GameObject& keyPanel = object("KeyPanel");
  nw::GameObject& counter = object("KeyCount");
  CountKeys& keys = counter.add_component<CountKeys>();
  nw::GameObject& head = object("NosHead", false);
  nw::GameObject& headTrigger = object("NosHeadTrigger", false);
  nw::GameObject& effects = object("SoundHolder");
  // The opener sits on this hidden object, so the tests that tap the box do not set off the
  // proximity opening as well. The proximity tests show the hand themselves.
  nw::GameObject& hand = object("LockBoxHand", false);
  nw::Asset<nw::Picture> pictures[10];
  nw::Image* digitImages[4] = {};
  LockBoxCodeHolder& code = panel.add_component<LockBoxCodeHolder>();
  CloseButton& closer = object("CloseButton").add_component<CloseButton>();
  openLockBox& opener = hand.add_component<openLockBox>();

  LockBoxStage() {
    // Recording 2 is the default choice, so tests that leave the number alone get their accepted
    // code from code_of(2).
    chooser.number = 2;
    effects.add_component<soundEffects>().knappSkivspelare = silent_clip("click");
    code.KodLockHolder = panel;
    code.BoxLock = box;
    code.whatRandomCode = record;
    nw::Ref<nw::Image>* refs[4] = {&code.nr1, &code.nr2, &code.nr3, &code.nr4};
    for (int i = 0; i < 4; ++i) {
      // Root objects, not children of the panel: a world torn down with a
      // parent listed before its children frees the children twice.
      nw::GameObject& d = w.create("Digit" + std::to_string(i + 1));
      digitImages[i] = &d.add_component<nw::Image>();
      *refs[i] = *digitImages[i];
    }
    nw::Asset<nw::Picture>* slots[10] = {&code.zero, &code.one, &code.two,   &code.three, &code.four,
                                         &code.five, &code.six, &code.seven, &code.eight, &code.nine};
    // The same asset goes into the script's slot and into pictures, so a test can tell which digit
    // is shown by comparing pointers.
    for (int v = 0; v < 10; ++v) *slots[v] = pictures[v] = picture("digit" + std::to_string(v));
    code.joystick = closer.joystick = opener.joystick = od->joystick = joystick;
    code.mapButton = closer.mapButton = opener.mapButton = od->mapButton = map;
    code.optionButton = closer.optionButton = opener.OptionButton = od->optionButton = options;
    code.nosHead = head;
    code.nosHeadTrigger = headTrigger;
    code.soundeffectsHolder = effects;
    // The close button, the opener and the tap side must all point at the same panel, because a
    // test may open it by one route and leave it by another.
    closer.lockerPanel = opener.lockCode = od->BoxLockCode = panel;
    opener.pushHand = hand;
    opener.joystickRing = ring;
    opener.joystickMovement = movement;
    opener.keyHolder = keyPanel;
    opener.keyCount = counter;
  }

  // Takes a zero-based index: digit(0) reads nummer1 and digit(3) reads nummer4.
  float digit(int i) const {
    const float* d[4] = {&code.nummer1, &code.nummer2, &code.nummer3, &code.nummer4};
    return *d[i];
  }
  // The panel's buttons call their operations by name.
  void press(const std::string& op) { ASSERT_TRUE(w.call_operation(code, op)); }
  // Presses each Pluss button until its digit matches, left to right. From zeros, {5, 0, 4, 1}
  // takes five, no, four and one presses; a digit at 8 reaches 2 in four presses through 9, 0 and
  // 1. The limit of ten presses covers a full turn and keeps a frozen digit from looping for ever.
  void enter(const Code& c) {
    for (int i = 0; i < 4; ++i)
      for (int n = 0; n < 10 && static_cast<int>(digit(i)) != c[static_cast<size_t>(i)]; ++n)
        press("nr" + std::to_string(i + 1) + "Pluss");
  }
  void close() { ASSERT_TRUE(w.call_operation(closer, "closeKodPlatta")); }
};

TEST(LockBox, DigitsWrapAroundAndShowTheirPictures) {
  LockBoxStage s;
  s.tap();
  ASSERT_TRUE(s.panel.active_self());
  // One step down from 0 has to give 9, and the next step up has to lead back from 9 to 0. The
  // picture is checked beside the number at both ends.
  s.press("nr1Minus");
  EXPECT_EQ(s.code.nummer1, 9);
  EXPECT_EQ(s.digitImages[0]->picture.get(), s.pictures[9].get());
  s.press("nr1Pluss");
  EXPECT_EQ(s.code.nummer1, 0);
  EXPECT_EQ(s.digitImages[0]->picture.get(), s.pictures[0].get());
  for (int i = 0; i < 3; ++i) s.press("nr4Pluss");
  s.press("nr3Minus");
  s.press("nr2Pluss");
  EXPECT_EQ(s.code.nummer4, 3);
  EXPECT_EQ(s.code.nummer3, 9);
  EXPECT_EQ(s.code.nummer2, 1);
  EXPECT_EQ(s.digitImages[3]->picture.get(), s.pictures[3].get());
  EXPECT_EQ(s.digitImages[2]->picture.get(), s.pictures[9].get());
}

TEST(LockBox, EveryOpeningStartsFromZeros) {
  LockBoxStage s;
  s.tap();
  // Leaves four different non-zero digits behind, so a digit that was not reset on the next
  // opening would show up by its index. The code is not the one for recording 2, which starts with
  // 5, so nothing is accepted here.
  s.enter({1, 2, 3, 4});
  s.close();
  EXPECT_FALSE(s.panel.active_self());
  s.tap();
  ASSERT_TRUE(s.panel.active_self());
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(s.digit(i), 0);
    EXPECT_EQ(s.digitImages[i]->picture.get(), s.pictures[0].get());
  }
}

// Runs each of the four choices against the three codes that belong to the others, then against
// its own. A new stage per choice is needed because an accepted code freezes the digits for good.
TEST(LockBox, OnlyTheCodeOfTheChosenRecordingIsAccepted) {
  for (int chosen = 1; chosen <= 4; ++chosen) {
    SCOPED_TRACE(chosen);
    LockBoxStage s;
    s.chooser.number = chosen;
    for (int other = 1; other <= 4; ++other) {
      if (other == chosen) continue;
      s.tap();
      s.enter(code_of(other));
      EXPECT_FALSE(s.code.NoMoreCode);
      // A scale of 0 shows that the refused code has left the panel open and the game paused.
      EXPECT_EQ(s.w.time().scale(), 0.0f);
      s.close();
    }
    s.tap();
    // Counted after the tap, so sounds from the earlier attempts and the opening do not enter the
    // difference.
    size_t before = s.voices();
    s.enter(code_of(chosen));
    // No frame runs between the last press and these checks, so the press that completes the code
    // must itself accept it, restart time and click.
    EXPECT_TRUE(s.code.NoMoreCode);
    EXPECT_EQ(s.w.time().scale(), 1.0f);
    EXPECT_EQ(s.voices(), before + 1);  // the click
  }
}

TEST(LockBox, NoCodeOpensBeforeTheRecordingIsChosen) {
  LockBoxStage s;
  // The table's recordings are numbered 1 to 4, so 0 matches none of them and each of the four
  // codes must be refused.
  s.chooser.number = 0;
  for (int rec = 1; rec <= 4; ++rec) {
    s.tap();
    s.enter(code_of(rec));
    EXPECT_FALSE(s.code.NoMoreCode) << rec;
    s.close();
  }
}

TEST(LockBox, TheAcceptedCodeFreezesTheDigitsAndOpensTheBoxAfterThreeTenths) {
  LockBoxStage s;
  s.tap();
  EXPECT_FALSE(s.joystick.active_self());
  s.enter(code_of(2));
  ASSERT_TRUE(s.code.NoMoreCode);
  // Unfrozen, these two presses would turn the first digit from 5 to 6 and the last from 2 to 1.
  s.press("nr1Pluss");
  s.press("nr4Minus");
  EXPECT_EQ(s.code.nummer1, 5);
  EXPECT_EQ(s.code.nummer4, 2);
  // The two runs bracket the delay: at 0.26 seconds the box is still shut, and at 0.26 + 0.08 =
  // 0.34 seconds it has opened.
  s.run(0.26);
  EXPECT_FALSE(s.code.boxOpen);
  EXPECT_TRUE(s.panel.active_self());
  EXPECT_EQ(s.box.name(), "BoxLock");
  s.run(0.08);
  EXPECT_TRUE(s.code.boxOpen);
  EXPECT_EQ(s.box.name(), "BoxLockOpen");
  EXPECT_TRUE(Stage::playing(s.box, "LockBoxOpen"));
  EXPECT_FALSE(s.panel.active_self());
  EXPECT_TRUE(s.joystick.active_self());
  EXPECT_TRUE(s.map.active_self());
  EXPECT_TRUE(s.options.active_self());
  // The head and its trigger start hidden in the stage, so it is the opening of the box that shows
  // them.
  EXPECT_TRUE(s.head.active_self());
  EXPECT_TRUE(s.headTrigger.active_self());
  // Renamed, the box no longer opens the panel.
  s.tap();
  EXPECT_FALSE(s.panel.active_self());
  EXPECT_EQ(s.w.time().scale(), 1.0f);
}

TEST(LockBox, TheCloseButtonLeavesWithTheCodeUnacceptedAndTheGameRunning) {
  LockBoxStage s;
  s.tap();
  // The last digit is 1 where recording 2 has 2, so this code is refused.
  s.enter({5, 0, 4, 1});
  s.close();
  EXPECT_FALSE(s.panel.active_self());
  EXPECT_TRUE(s.joystick.active_self());
  EXPECT_TRUE(s.map.active_self());
  EXPECT_TRUE(s.options.active_self());
  EXPECT_EQ(s.w.time().scale(), 1.0f);
  EXPECT_FALSE(s.code.NoMoreCode);
  // A full second is well past the 0.3 second delay, so an opening wrongly left pending by the
  // close would have renamed the box by now.
  s.run(1);
  EXPECT_EQ(s.box.name(), "BoxLock");
  s.tap();  // and the box can be tapped open again
  EXPECT_TRUE(s.panel.active_self());
}

TEST(LockBox, AnyFingerWhileTheHandShowsOpensThePanelAndHidesEveryControl) {
  LockBoxStage s;
  s.hand.set_active(true);
  s.frame();
  EXPECT_FALSE(s.panel.active_self());  // no finger, nothing
  // A thumb already resting on the joystick counts.
  s.down(0, {100, 100});
  s.frame();
  EXPECT_TRUE(s.panel.active_self());
  // The hand is in the list too: with its object hidden, the opener on it no longer reacts to the
  // resting finger.
  for (nw::GameObject* o : {&s.hand, &s.joystick, &s.ring, &s.movement, &s.map, &s.options, &s.keyPanel})
    EXPECT_FALSE(o->active_self()) << o->name();
  EXPECT_EQ(s.w.time().scale(), 0.0f);
}

TEST(LockBox, LeavingAPanelOpenedByProximityGivesBackEveryControlItHid) {
  struct Case {
    bool by_code;
    int keys;
  };
  // Crosses both ways of leaving with and without keys, since each closer has to make the key
  // panel decision.
  for (Case c : {Case{false, 0}, Case{false, 2}, Case{true, 0}, Case{true, 2}}) {
    SCOPED_TRACE(std::string(c.by_code ? "accepted code" : "close button") + ", keys " + std::to_string(c.keys));
    LockBoxStage s;
    s.keys.keys = c.keys;
    // Starts the key panel as a player with that many keys would see it, so the two cases with
    // keys check a real hide and return.
    s.keyPanel.set_active(c.keys > 0);
    s.hand.set_active(true);
    s.down(0, {100, 100});
    s.up(0);
    ASSERT_TRUE(s.panel.active_self());
    if (c.by_code) {
      s.enter(code_of(2));
      // 0.4 seconds outlasts the 0.3 second delay, after which the accepted code closes the panel
      // by itself.
      s.run(0.4);
    } else {
      s.close();
    }
    EXPECT_FALSE(s.panel.active_self());
    // The stage hands the ring and the movement area to the opener, not to the code holder or the
    // close button. Their return shows that both closers reach beyond the controls in their own
    // fields.
    for (nw::GameObject* o : {&s.joystick, &s.ring, &s.movement, &s.map, &s.options})
      EXPECT_TRUE(o->active_self()) << o->name();
    // The key panel only for a player who holds a key.
    EXPECT_EQ(s.keyPanel.active_self(), c.keys > 0);
    EXPECT_EQ(s.w.time().scale(), 1.0f);
    EXPECT_FALSE(s.hand.active_self());  // the icon waits for the player to walk in again
  }
}

TEST(LockBox, WithoutItsKeyCounterFieldTheOpenerFindsTheLevelsCounter) {
  LockBoxStage s;
  // The constructor has already bound the counter, so the field is cleared here, before the hand
  // is shown and the opener first runs.
  s.opener.keyCount = nullptr;
  s.keys.keys = 1;
  s.counter.set_active(false);  // hidden counters count too
  s.hand.set_active(true);
  s.down(0, {100, 100});
  s.up(0);
  s.close();
  // The key panel was hidden by the opening, and it comes back because the one key was found
  // through the hidden counter.
  EXPECT_TRUE(s.keyPanel.active_self());
  EXPECT_TRUE(s.ring.active_self());
}

}  // namespace
