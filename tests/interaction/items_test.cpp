// Items: the pick-up dispatcher, the key counter and its panel, and the
// random placement of keys, crowbar, fuel can and recording.
#include "interaction/CountKeys.h"
#include "interaction/RandomDunkPlace.h"
#include "interaction/RandomKeyPlace.h"
#include "interaction/RandomKofotPlace.h"
#include "interaction/randomSkivLjud.h"
#include "tests/interaction/stage.h"

using namespace itest;

namespace {

// A Stage with the inventory wired up: counter, panel pictures and the texts a pick-up may show.
// Members are initialised in the order they are declared, after the Stage base, so counter must
// stay above keys, which is added to it.
struct ItemStage : Stage {
  nw::GameObject& counter = object("KeyCount");
  CountKeys& keys = counter.add_component<CountKeys>();
  nw::GameObject& keyDisplay = object("KeyCounter", false);
  nw::GameObject& crowbarPicture = object("CrowbarPicture", false);
  nw::GameObject& fuelPicture = object("FuelPicture", false);
  nw::GameObject& locked = object("ItsLockedText", false);
  nw::Asset<nw::Picture> pictures[7];

  ItemStage() {
    keys.keyPanel = counter.add_component<nw::Image>();
    nw::Asset<nw::Picture>* slots[7] = {&keys.oneKey,  &keys.twoKey, &keys.threeKey, &keys.fourKey,
                                        &keys.fiveKey, &keys.sixKey, &keys.sevenKey};
    // The slot and pictures[i] get the same asset, so a test can tell which picture is up by
    // comparing pointers: oneKey is pictures[0], sevenKey is pictures[6].
    for (int i = 0; i < 7; ++i) *slots[i] = pictures[i] = picture("keys" + std::to_string(i + 1));
    pick->keyCountHolder = counter;
    pick->keyCountHolderParent = keyDisplay;
    pick->crowBarPicture = crowbarPicture;
    pick->bensinDunkPicture = fuelPicture;
    pick->bensindunkHolder = *player;
    pick->itsLockedText = locked;
  }
  const nw::Picture* panel_picture() { return keys.keyPanel->picture.get(); }
};

// Each row checks all the inventory's effects, not just its own, so a crowbar that also counted as
// a key would fail.
TEST(Items, EachItemIsTakenWithItsSoundAndShowsInTheInventory) {
  struct Row {
    const char* tag;
    nw::Asset<nw::AudioClip> PickUpObject::*sound;
  };
  for (Row row : {Row{"crowbar", &PickUpObject::pickUpCrowbar}, Row{"kistKey", &PickUpObject::pickUpKey},
                  Row{"bensindunk", &PickUpObject::pickUpDunk}}) {
    SCOPED_TRACE(row.tag);
    ItemStage s;
    // The row names the sound field through a pointer to member. Only that field gets a clip here,
    // so the one new voice shows that the item played its own sound.
    s.pick->*row.sound = silent_clip(row.tag);
    // Held as a Ref because taking the item destroys it; the Ref then reads false, where a plain
    // reference would dangle.
    nw::Ref<nw::GameObject> item = s.thing("Item", row.tag, 2);
    size_t before = s.voices();
    s.tap();
    EXPECT_FALSE(item);
    EXPECT_EQ(s.voices(), before + 1);
    EXPECT_EQ(s.pick->playerHaveCrowbar, row.tag == std::string("crowbar"));
    EXPECT_EQ(s.crowbarPicture.active_self(), row.tag == std::string("crowbar"));
    EXPECT_EQ(s.keys.keys, row.tag == std::string("kistKey") ? 1 : 0);
    EXPECT_EQ(s.keyDisplay.active_self(), row.tag == std::string("kistKey"));
    EXPECT_EQ(s.od->HaveFuelTank, row.tag == std::string("bensindunk"));
    EXPECT_EQ(s.fuelPicture.active_self(), row.tag == std::string("bensindunk"));
  }
}

TEST(Items, AnItemOutOfReachStaysWhereItIs) {
  ItemStage s;
  nw::Ref<nw::GameObject> key = s.thing("Key", "kistKey", 4.15f);
  s.tap();
  EXPECT_TRUE(key);
  EXPECT_EQ(s.keys.keys, 0);
}

// A refused tap leaves the tag alone, so the same box can be tried again with the crowbar. Opening
// changes the tag to MetalBoxOpen, and that is what later taps no longer answer to.
TEST(Items, TheMetalBoxRefusesWithoutTheCrowbarAndOpensOnceWithIt) {
  ItemStage s;
  s.pick->MetalBoxLocked = silent_clip("locked");
  s.pick->openMetalBox = silent_clip("open");
  nw::GameObject& box = s.animated("MetalBox", "MetalLock", 2, {"MetalBox"});
  size_t before = s.voices();
  s.tap();
  EXPECT_EQ(s.voices(), before + 1);
  EXPECT_TRUE(s.locked.active_self());
  EXPECT_EQ(box.tag(), "MetalLock");
  EXPECT_FALSE(Stage::playing(box, "MetalBox"));

  s.pick->playerHaveCrowbar = true;
  s.tap();
  EXPECT_EQ(s.voices(), before + 2);
  EXPECT_TRUE(Stage::playing(box, "MetalBox"));
  EXPECT_EQ(box.tag(), "MetalBoxOpen");
  // Gives the opening clip time to end, so that one playing after the next tap would be a new
  // start.
  s.run(1);
  s.tap();  // open: nothing answers
  EXPECT_EQ(s.voices(), before + 2);
  EXPECT_FALSE(Stage::playing(box, "MetalBox"));
}

TEST(Items, TheKeyPanelShowsTheCountUpToSevenAndStaysAtSevenForAnEighthKey) {
  ItemStage s;
  for (int n = 1; n <= 8; ++n) {
    // Each key is set down at the same distance, which works because the tap before has removed
    // the last one.
    s.thing("Key" + std::to_string(n), "kistKey", 2);
    s.tap();
    EXPECT_EQ(s.keys.keys, n);
    // The picture index stops at the seventh: 3 keys show pictures[2], while 7 and 8 both show
    // pictures[6].
    EXPECT_EQ(s.panel_picture(), s.pictures[std::min(n, 7) - 1].get()) << n;
    EXPECT_TRUE(s.keyDisplay.active_self());
  }
  ASSERT_TRUE(s.w.call_operation(s.keys, "countDownkeys"));
  EXPECT_EQ(s.keys.keys, 7);
  EXPECT_EQ(s.panel_picture(), s.pictures[6].get());  // a count down changes only the number
}

TEST(Items, TheKeyPanelSlidesByFramesOnlyWhileAskedAndHidesTheCounterAtTheTop) {
  ItemStage s;
  s.keyDisplay.set_active(true);
  s.keys.keyCounterParent = s.keyDisplay;
  nw::Transform& panel = s.counter.transform();
  panel.set_local_position({0, 7.0f, 0});
  s.run(1);
  EXPECT_FLOAT_EQ(panel.local_position().y, 7.0f);
  // The flag asks for the slide, and the script clears it on arrival, which is what the second
  // loop waits for.
  s.keys.keyPanelGone = true;
  s.w.time().set_scale(0);  // frames, not seconds: a paused game slides too
  for (int i = 0; i < 10; ++i) s.frame();
  // Ten frames move the panel 0.03, or 0.003 a frame. The 0.4 up to the top therefore takes about
  // 134 frames, within the 200 allowed below, and may overshoot by less than one step, hence the
  // tolerance of 0.004.
  EXPECT_NEAR(panel.local_position().y, 7.03f, 1e-4);
  EXPECT_TRUE(s.keyDisplay.active_self());
  for (int i = 0; i < 200 && s.keys.keyPanelGone; ++i) s.frame();
  EXPECT_FALSE(s.keys.keyPanelGone);
  EXPECT_FALSE(s.keyDisplay.active_self());
  EXPECT_NEAR(panel.local_position().y, 7.4f, 0.004f);
}

// A draw over many seeds: every candidate comes up about equally often, and
// only the drawn one is shown.
template <class Script>
void check_draws(int candidates, std::vector<nw::Ref<nw::GameObject> Script::*> fields) {
  // Draws count from 1, so there is one slot more than candidates and slot 0 stays unused.
  std::vector<int> seen(static_cast<size_t>(candidates) + 1, 0);
  const int runs = 400;
  for (int seed = 1; seed <= runs; ++seed) {
    nw::World w;
    // The seeds are fixed at 1 to 400, so the tallies come out the same on every run and the
    // bounds below cannot fail by chance.
    w.random().set_seed(static_cast<uint64_t>(seed));
    std::vector<nw::GameObject*> places;
    nw::GameObject& holder = w.create("Holder");
    Script& script = holder.add_component<Script>();
    for (auto field : fields) {
      places.push_back(&w.create("Place"));
      // Hidden before the draw, so a place found active afterwards was shown by the script.
      places.back()->set_active(false);
      script.*field = *places.back();
    }
    // One frame is enough for the script to start and make its draw.
    w.frame(kDt);
    ASSERT_GE(script.number, 1);
    ASSERT_LE(script.number, candidates);
    ++seen[static_cast<size_t>(script.number)];
    for (int i = 0; i < candidates; ++i) ASSERT_EQ(places[static_cast<size_t>(i)]->active_self(), i + 1 == script.number);
  }
  // With 3 candidates about 133 draws each are expected and 94 to 173 pass; with 4 it is 100, and
  // 71 to 129 pass.
  const double expected = static_cast<double>(runs) / candidates;
  for (int v = 1; v <= candidates; ++v) {
    EXPECT_GT(seen[static_cast<size_t>(v)], expected * 0.7) << v;
    EXPECT_LT(seen[static_cast<size_t>(v)], expected * 1.3) << v;
  }
}

// The number of fields must match the candidates given, since check_draws looks up a place for
// each of them. A fatal failure leaves only that one call, and the next script is still checked.
TEST(Items, RandomPlacesCoverTheirRangesEvenly) {
  check_draws<RandomKeyPlace>(3, {&RandomKeyPlace::keyPlace1, &RandomKeyPlace::keyPlace2, &RandomKeyPlace::keyPlace3});
  check_draws<RandomKofotPlace>(
      3, {&RandomKofotPlace::kofotPlace1, &RandomKofotPlace::kofotPlace2, &RandomKofotPlace::kofotPlace3});
  check_draws<RandomDunkPlace>(4, {&RandomDunkPlace::dunkPlace1, &RandomDunkPlace::dunkPlace2,
                                   &RandomDunkPlace::dunkPlace3, &RandomDunkPlace::dunkPlace4});
  check_draws<randomSkivLjud>(
      4, {&randomSkivLjud::skivljud1, &randomSkivLjud::skivljud2, &randomSkivLjud::skivljud3, &randomSkivLjud::skivljud4});
}

}  // namespace
