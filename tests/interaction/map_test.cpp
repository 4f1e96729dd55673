// The map: what opening it hides, pauses and stops, what closing it gives
// back from what the player holds, and the one-time map hint.
#include "audio/soundEffects.h"
#include "game/TextInactivate.h"
#include "interaction/CountKeys.h"
#include "interaction/ShouldHaveAMapTrigger.h"
#include "interaction/pressMapButton.h"
#include "platform/app/app_services.h"
#include "player/Footsteps.h"
#include "tests/interaction/stage.h"

using namespace itest;

namespace {

// Gives the map button everything it hides, stops or consults. The map and the three inventory
// pictures start hidden and the controls start shown, so a test that needs the opposite has to set
// it first.
struct MapStage : Stage {
  nw::GameObject& button = object("MapButton");
  nw::Image& buttonImage = button.add_component<nw::Image>();
  pressMapButton& mapButton = button.add_component<pressMapButton>();
  nw::GameObject& effects = object("SoundHolder");
  nw::GameObject& view = object("Map", false);
  nw::GameObject& joystick = object("Joystick");
  nw::GameObject& options = object("OptionButton");
  // Two similar names: keyCounter is the key picture that is shown or hidden, while keyCount is
  // the object whose CountKeys holds the number.
  nw::GameObject& keyCounter = object("KeyCounter", false);
  nw::GameObject& counter = object("KeyCount");
  CountKeys& keys = counter.add_component<CountKeys>();
  nw::GameObject& dunk = object("DunkBild", false);
  nw::GameObject& crowbar = object("CrowbarBild", false);
  nw::GameObject& headBob = object("HeadBob");
  nw::AudioSource& steps = player->add_component<nw::AudioSource>();
  Footsteps& footsteps = player->add_component<Footsteps>();

  MapStage() {
    auto& fx = effects.add_component<soundEffects>();
    fx.clickMapOpen = silent_clip("open");
    fx.clickMapClose = silent_clip("close");
    give_clips(headBob, {"HeadBobAnimation"}, 1);
    footsteps.headBob = headBob;
    // The long clip outlasts the few frames of the test, so the steps cannot fall silent by
    // running out.
    steps.set_clip(silent_clip("step", 30));
    // Two fields differ by one capital: Map is the button's own image, which swaps between folded
    // and unfolded, and map is the object that shows the map.
    mapButton.Map = buttonImage;
    mapButton.mapUpvikt = picture("unfolded");
    mapButton.mapHopvikt = picture("folded");
    buttonImage.picture = mapButton.mapHopvikt;
    mapButton.soundEffectsHolder = effects;
    mapButton.map = view;
    mapButton.joystick = joystick;
    mapButton.footstepHolder = *player;
    mapButton.optionButton = options;
    mapButton.keyCounter = keyCounter;
    mapButton.keyCount = counter;
    mapButton.dunkBild = dunk;
    mapButton.crowbarBild = crowbar;
    // Fog has to be on beforehand, or the check that opening switches it off would pass without
    // proving anything.
    nw::app(w).set_fog(true);
  }
  // The same operation opens and closes, so a second click undoes the first.
  void click() { ASSERT_TRUE(w.call_operation(mapButton, "clickMapButton")); }
};

TEST(Map, OpeningPausesHidesTheControlsAndInventoryAndStopsTheFootsteps) {
  MapStage s;
  // These three start hidden in the stage. Shown first, they make the later checks see a real
  // hide.
  s.keyCounter.set_active(true);
  s.dunk.set_active(true);
  s.crowbar.set_active(true);
  s.steps.play();
  s.frame();
  // The steps are still sounding after a frame of the Footsteps script, so the silence checked
  // below comes from the click.
  ASSERT_TRUE(s.steps.is_playing());
  size_t before = s.voices();
  s.click();
  EXPECT_TRUE(s.mapButton.mapActive);
  EXPECT_TRUE(s.view.active_self());
  EXPECT_EQ(s.buttonImage.picture.get(), s.mapButton.mapUpvikt.get());
  for (nw::GameObject* o : {&s.joystick, &s.options, &s.keyCounter, &s.dunk, &s.crowbar})
    EXPECT_FALSE(o->active_self()) << o->name();
  // The button itself must stay on screen, being the way to close the map again.
  EXPECT_TRUE(s.button.active_self());
  EXPECT_FALSE(nw::app(s.w).fog());
  EXPECT_FALSE(s.steps.is_playing());
  EXPECT_EQ(s.voices(), before + 1);
  EXPECT_EQ(s.w.time().scale(), 0.0f);
}

TEST(Map, ClosingGivesBackTheControlsAndOnlyThePicturesOfWhatIsHeld) {
  struct Held {
    int keys;
    bool fuel;
    bool crowbar;
  };
  // One key sits right at the limit for showing the key picture. Crowbar without fuel and fuel
  // without crowbar would expose a mix-up of those two pictures.
  for (Held h : {Held{0, false, false}, Held{3, true, true}, Held{1, false, true}, Held{0, true, false}}) {
    SCOPED_TRACE(std::to_string(h.keys) + " keys, fuel " + std::to_string(h.fuel) + ", crowbar " +
                 std::to_string(h.crowbar));
    MapStage s;
    // What the player holds is kept in three places: the key count in CountKeys, the fuel can on
    // od and the crowbar on pick.
    s.keys.keys = h.keys;
    s.od->HaveFuelTank = h.fuel;
    s.pick->playerHaveCrowbar = h.crowbar;
    s.click();
    // Taken between the two clicks, so the opening sound is already counted and the closing adds
    // exactly one.
    size_t before = s.voices();
    s.click();
    EXPECT_FALSE(s.mapButton.mapActive);
    EXPECT_FALSE(s.view.active_self());
    EXPECT_EQ(s.buttonImage.picture.get(), s.mapButton.mapHopvikt.get());
    EXPECT_TRUE(s.joystick.active_self());
    EXPECT_TRUE(s.options.active_self());
    EXPECT_EQ(s.keyCounter.active_self(), h.keys >= 1);
    EXPECT_EQ(s.dunk.active_self(), h.fuel);
    EXPECT_EQ(s.crowbar.active_self(), h.crowbar);
    EXPECT_TRUE(nw::app(s.w).fog());
    EXPECT_EQ(s.w.time().scale(), 1.0f);
    EXPECT_EQ(s.voices(), before + 1);
  }
}

TEST(Map, TheMapHintIsShownTheFirstTimeThePlayerWalksInOnly) {
  Stage s;
  nw::GameObject& hint = s.object("MapHint", false);
  auto& notice = hint.add_component<TextInactivate>();
  nw::GameObject& v = s.volume("MapHintVolume", {0, 0, 3});
  v.add_component<ShouldHaveAMapTrigger>().text = hint;
  // Walking in destroys the volume. The Ref turns false when that happens, whereas the plain
  // reference v must not be used afterwards.
  nw::Ref<nw::GameObject> volume = v;
  // Sixty steps of 0.05 add up to 3 units, the distance to the volume.
  s.walk({0, 0, 0.05f}, 60);
  EXPECT_TRUE(hint.active_self());
  EXPECT_TRUE(notice.travelDown);
  EXPECT_FALSE(volume);
  // The notice slides for three seconds, so after 3.5 it has hidden itself. Without that, the
  // final check could not tell a hint shown anew from the first one.
  s.run(3.5);
  ASSERT_FALSE(hint.active_self());
  s.walk({0, 0, -0.05f}, 60);
  s.walk({0, 0, 0.05f}, 60);
  EXPECT_FALSE(hint.active_self());
}

}  // namespace
