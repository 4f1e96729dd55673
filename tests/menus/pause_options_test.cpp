// The level's options, are-you-sure and quit-game panels.
#include "tests/menus/menus_fixture.h"

#include "ads/FetchAds.h"
#include "ui/AreYouSureNo.h"
#include "ui/AreYouSureYes.h"
#include "ui/BackToMenu.h"
#include "ui/CloseOptionButton.h"
#include "ui/PressBackButton.h"
#include "ui/PressNoButton.h"
#include "ui/PressOptionButton.h"
#include "ui/ResumeGame.h"
#include "ui/backToMenuOnSceneStart.h"

namespace menus_test {
namespace {

// The level's controls and panels, wired as the level scene wires them.
class PausePanels : public MenusWorld {
 protected:
  // The objects come before the scripts below because members are initialised in declaration order
  // and each script is added to one of them. The panels start hidden, as they are during play.
  nw::GameObject& joystick = make("Joystick");
  nw::GameObject& ring = make("JoystickRing");
  nw::GameObject& mapButton = make("MapButton");
  nw::GameObject& optionsButton = make("OptionsButton");
  nw::GameObject& optionMenu = make("OptionMenu", nullptr, false);
  nw::GameObject& areYouSure = make("AreYouSure", nullptr, false);
  nw::GameObject& quitGameMenu = make("QuitGameMenu", nullptr, false);
  nw::GameObject& blackScreen = make("BlackScreen", nullptr, false);
  nw::GameObject& gameController = make("GameController");
  nw::GameObject& savedValue = make("SavedValue");
  nw::GameObject& audioStop = make("AudioStop");
  nw::GameObject& keys = make("Keys");

  PressOptionButton& option = optionsButton.add_component<PressOptionButton>();
  ResumeGame& resume = optionMenu.add_component<ResumeGame>();
  BackToMenu& backToMenuButton = optionMenu.add_component<BackToMenu>();
  AreYouSureNo& no = areYouSure.add_component<AreYouSureNo>();
  AreYouSureYes& yes = areYouSure.add_component<AreYouSureYes>();
  // Sits on keys, which no script here is wired to hide, so the back key is still heard while the
  // other controls and panels are off.
  PressBackButton& back = keys.add_component<PressBackButton>();
  // Lives on the hidden quit panel, so taps do nothing to it until the back key has shown that
  // panel.
  PressNoButton& touchNo = quitGameMenu.add_component<PressNoButton>();
  // These two are pointers because the constructor body fills them in, after the scenes and
  // references are set up.
  FetchAds* fetch = nullptr;
  nw::Component* sensitivity = nullptr;

  PausePanels() {
    // Gives the Yes button a Menu scene to load.
    add_plain_scenes();
    option.optionMenu = optionMenu, option.joystick = joystick, option.mapButton = mapButton,
    option.optionButton = optionsButton;
    resume.optionMenu = optionMenu, resume.optionsButton = optionsButton, resume.mapButton = mapButton,
    resume.joystick = joystick;
    backToMenuButton.AreYouSureText = areYouSure, backToMenuButton.OptionMenu = optionMenu;
    no.AreYouSureText = areYouSure, no.OptionMenu = optionMenu;
    yes.savedValue = savedValue, yes.gameController = gameController, yes.AreYouSureMenu = areYouSure;
    back.quitGameMenu = quitGameMenu, back.audioStop = audioStop, back.optionsMenu = optionMenu,
    back.optionsButton = optionsButton, back.mapButton = mapButton, back.joystick = joystick,
    back.joystickRing = ring;
    touchNo.quitGameMenu = quitGameMenu, touchNo.audioStop = audioStop, touchNo.mapButton = mapButton,
    touchNo.optionsButton = optionsButton, touchNo.joystick = joystick, touchNo.joystickRing = ring;
    // Both the back key and the touch-driven No reach the sound through this object, one to pause
    // and the other to resume.
    add_script(audioStop, "StopAllSound");
    // Kept so that tests can set sliderValue, the number the Yes button saves through savedValue.
    sensitivity = &add_script(savedValue, "saveSensitivityData");
    fetch = &gameController.add_component<FetchAds>();
    fetch->blackScreen = blackScreen;
  }
  // Scripts of other parts of the game, by name, as the scene loader makes them.
  nw::Component& add_script(nw::GameObject& o, const char* type) {
    const nw::TypeInfo* t = w.types().find(type);
    EXPECT_TRUE(t) << type << " is not in the build";
    return o.add_component(*t);
  }
  // Which controls are on the screen: joystick, ring, map button, options button.
  std::vector<bool> controls() const {
    return {joystick.active_self(), ring.active_self(), mapButton.active_self(), optionsButton.active_self()};
  }
  // Two frames, one with the finger down and one after its release. Finger 1 is free again
  // afterwards, so taps can follow each other.
  void tap() {
    nw::input(w).finger_down(1, {400, 300});
    frame();
    nw::input(w).finger_up(1);
    frame();
  }
  // The key is read during the frame, so its effect can be checked once this returns.
  void back_key() {
    nw::input(w).key_down(nw::Key::Back);
    frame();
  }
  bool listener_paused() { return nw::sound::listener_paused(w); }
};

// In the order of controls(); this is the state of normal play.
const std::vector<bool> kAllControls{true, true, true, true};

TEST_F(PausePanels, OptionsPanelFreezesTheGameAndResumeLetsItRun) {
  // Lets the scripts start before an operation is called on them.
  frame();
  call(option, "clickOption");
  EXPECT_TRUE(optionMenu.active_self());
  EXPECT_EQ(controls(), (std::vector<bool>{false, true, false, false})) << "the ring is left alone";
  EXPECT_EQ(w.time().scale(), 0);
  double frozen_at = game_time();
  // Fifty frames of 0.02 seconds pass here, but with the scale at 0 none of that reaches game
  // time.
  run(1);
  EXPECT_EQ(game_time(), frozen_at) << "game time stands still behind the panel";
  EXPECT_FALSE(listener_paused()) << "the options panel leaves sound playing";

  call(resume, "clickNo");
  EXPECT_EQ(w.time().scale(), 1);
  EXPECT_FALSE(optionMenu.active_self());
  EXPECT_EQ(controls(), kAllControls);
  run(0.5);
  EXPECT_GT(game_time(), frozen_at);
}

TEST_F(PausePanels, BackToMenuThenNoReturnsToTheStillFrozenOptionsPanel) {
  call(option, "clickOption");
  call(backToMenuButton, "backToMenu");
  EXPECT_TRUE(areYouSure.active_self());
  EXPECT_FALSE(optionMenu.active_self());
  call(no, "clickNo");
  EXPECT_TRUE(optionMenu.active_self());
  EXPECT_FALSE(areYouSure.active_self());
  // The freeze made by clickOption has to survive both panel changes; only Resume ends it.
  EXPECT_EQ(w.time().scale(), 0);
  call(resume, "clickNo");
  EXPECT_EQ(w.time().scale(), 1);
}

TEST_F(PausePanels, YesSavesTheSensitivityAndGoesStraightToTheMenuWhenNoAdvertIsLoaded) {
  // Has to come before the first frame, because that is when the advert is requested and the
  // fixture's default backend would deliver one.
  use_ads(nw::SubstituteMode::NeverReady);
  frame();  // the level start asks for an advert that never comes
  ASSERT_TRUE(nw::set_component_field(*sensitivity, "sliderValue", 37.8, nullptr));
  call(option, "clickOption");
  call(backToMenuButton, "backToMenu");
  call(yes, "goBackToMenu");
  // The slider value is cut to a whole number, not rounded: 37.8 is stored as 37, where rounding
  // would give 38.
  EXPECT_EQ(w.prefs().get_int(prefkeys::kSensitivity), 37);
  EXPECT_FALSE(areYouSure.active_self());
  // Time runs again before the scene changes, so the menu does not start frozen.
  EXPECT_EQ(w.time().scale(), 1);
  EXPECT_TRUE(service().calls_of("show").empty());
  // The load requested by Yes is carried out in this frame.
  frame();
  EXPECT_EQ(w.active_scene_name(), "Menu");
}

TEST_F(PausePanels, YesWithAnAdvertReadyShowsItAndReachesTheMenuWhenItCloses) {
  // Comes before the frame in which FetchAds creates and loads its advert.
  service().init("5f3c9a1e");
  frame();  // level start: create and load
  // The substitute becomes ready after 0.1 seconds by default, well inside the limit of 2.
  ASSERT_TRUE(run_until([&] { return fetch->interstitialAd->is_ready(); }, 2));
  ASSERT_TRUE(nw::set_component_field(*sensitivity, "sliderValue", 90, nullptr));
  call(option, "clickOption");
  call(backToMenuButton, "backToMenu");
  call(yes, "goBackToMenu");
  // Checked while the advert is still up: the save does not wait for it to close.
  EXPECT_EQ(w.prefs().get_int(prefkeys::kSensitivity), 90);
  EXPECT_TRUE(blackScreen.active_self());
  EXPECT_EQ(service().calls_of("show").size(), 1u);
  // The substitute shows an advert for 0.5 seconds by default, so after 0.2 it is still open. The
  // scene name is empty because this test built its level by hand and loaded no scene.
  run(0.2);
  EXPECT_EQ(w.active_scene_name(), "") << "the level stays while the advert is up";
  ASSERT_TRUE(run_until([&] { return w.active_scene_name() == "Menu"; }, 2));
}

TEST_F(PausePanels, BackKeyOverTheOptionsPanelPausesAllSoundAndATouchResumesEverything) {
  frame();
  call(option, "clickOption");
  // The options panel had left the ring visible; the back key hides that as well, so all four
  // controls are off.
  back_key();
  EXPECT_TRUE(quitGameMenu.active_self());
  EXPECT_FALSE(optionMenu.active_self());
  EXPECT_EQ(controls(), (std::vector<bool>{false, false, false, false}));
  EXPECT_TRUE(listener_paused());
  EXPECT_EQ(w.time().scale(), 0);

  back_key();  // a second press changes nothing
  EXPECT_TRUE(quitGameMenu.active_self());
  EXPECT_EQ(controls(), (std::vector<bool>{false, false, false, false}));
  EXPECT_TRUE(listener_paused());
  EXPECT_EQ(w.time().scale(), 0);

  // The quit panel is active now, so its touch-driven No sees this finger. It returns straight to
  // play, not to the options panel that was open before.
  tap();
  EXPECT_FALSE(quitGameMenu.active_self());
  EXPECT_EQ(controls(), kAllControls) << "the options button comes back too";
  EXPECT_FALSE(listener_paused());
  EXPECT_EQ(w.time().scale(), 1);
  EXPECT_FALSE(optionMenu.active_self());
}

TEST_F(PausePanels, BackKeyOverTheAreYouSurePanelLeavesItOnScreenWhileTheGameRunsAgain) {
  frame();
  call(option, "clickOption");
  call(backToMenuButton, "backToMenu");
  back_key();
  EXPECT_TRUE(quitGameMenu.active_self());
  EXPECT_TRUE(areYouSure.active_self()) << "the back key does not hide the are-you-sure panel";
  tap();
  EXPECT_EQ(w.time().scale(), 1);
  EXPECT_EQ(controls(), kAllControls);
  // Neither the back key's script nor the touch-driven No holds a reference to this panel, so it
  // is still shown after the tap although time runs and the controls are back.
  EXPECT_TRUE(areYouSure.active_self());
  EXPECT_FALSE(listener_paused());
}

TEST_F(PausePanels, TouchDrivenCloseBringsTheRingButNotTheOptionsButtonBack) {
  auto& close = optionMenu.add_component<CloseOptionButton>();
  close.optionMenu = optionMenu, close.joystick = joystick, close.joystickRing = ring, close.mapButton = mapButton;
  // Hidden by hand because clickOption leaves the ring alone. If it were still visible, the check
  // below could not show that closing brings it back.
  ring.set_active(false);
  call(option, "clickOption");
  // Runs the close script once without a finger, to show that the tap is what closes the panel.
  frame();
  EXPECT_TRUE(optionMenu.active_self()) << "no touch, the panel stays";
  tap();
  EXPECT_FALSE(optionMenu.active_self());
  // The last entry stays false: clickOption hid the options button, and this script has no
  // reference to it, unlike ResumeGame.
  EXPECT_EQ(controls(), (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(w.time().scale(), 1);
}

TEST_F(PausePanels, TheSceneStartScriptUndoesAFrozenGameAndAQuietListener) {
  // Both values are moved off 1 first, so finding 1 later proves that the script wrote them.
  w.time().set_scale(0);
  nw::sound::set_listener_volume(w, 0.2f);
  make("Restore").add_component<backToMenu>();
  EXPECT_EQ(w.time().scale(), 0) << "it acts at start-up, before its first frame";
  // Adding the component did nothing yet; its start-up step runs inside this frame.
  frame();
  EXPECT_EQ(w.time().scale(), 1);
  EXPECT_EQ(nw::sound::listener_volume(w), 1);
}

}  // namespace
}  // namespace menus_test
