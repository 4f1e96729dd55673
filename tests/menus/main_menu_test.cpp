// The main menu: panels, the difficulty choice, help, quit and more games.
#include "tests/menus/menus_fixture.h"

#include "ui/ClickBackButton.h"
#include "ui/ClickEasyButton.h"
#include "ui/ClickHardButton.h"
#include "ui/ClickHelpButton.h"
#include "ui/ClickMediumButton.h"
#include "ui/ClickPlayButton.h"
#include "ui/MoreGamesLink.h"
#include "ui/PressCloseButton.h"
#include "ui/QuitApp.h"
#include "ui/clickBackButton2.h"
#include "ui/pressHelpButton.h"

namespace menus_test {
namespace {

// Checks the menu's buttons by calling their operations by name, or by resting fingers on the
// screen for the touch-driven ones, and then reading panel visibility, the click count and the
// active scene. The sound holder is a counting double, so each expected click is a number rather
// than a sound. The difficulty choice lives in static flags that outlast both scenes and worlds;
// the base fixture clears them before each test. Scene loads requested by a button take effect
// only when a frame runs.
class MainMenu : public MenusWorld {
 protected:
  MainMenu() { add_plain_scenes(); }

  // The difficulty panel with its three button scripts and the hidden loading text.
  struct DifficultyPanel {
    nw::GameObject* buttons;
    nw::GameObject* loading;
    nw::Component* easy;
    nw::Component* medium;
    nw::Component* hard;
  };
  // A template because the three difficulty scripts are separate classes that share these field
  // names. It returns the same component, so adding and wiring fit in one expression.
  template <class T>
  T& wire(T& b, nw::GameObject& buttons, nw::GameObject& ljud, nw::GameObject& loading) {
    b.difficultyButtons = buttons;
    b.ljudHolder = ljud;
    b.loadingText = loading;
    return b;
  }
  // Puts all three scripts on the panel they hide, so one click also deactivates the other two.
  // The object passed as ljud need not carry a sound script; one test relies on that.
  DifficultyPanel difficulty_panel(nw::GameObject& ljud) {
    nw::GameObject& buttons = make("DifficultyButtons");
    nw::GameObject& loading = make("LoadingText", nullptr, false);
    auto& e = wire(buttons.add_component<ClickEasyButton>(), buttons, ljud, loading);
    auto& m = wire(buttons.add_component<ClickMediumButton>(), buttons, ljud, loading);
    auto& h = wire(buttons.add_component<ClickHardButton>(), buttons, ljud, loading);
    return {&buttons, &loading, &e, &m, &h};
  }
  // The order is easy, medium, hard, and the expected lists in the tests follow it.
  std::vector<bool> flags() const {
    return {BetweenScenesValues::difficultyEasy, BetweenScenesValues::difficultyMedium,
            BetweenScenesValues::difficultyHard};
  }
};

TEST_F(MainMenu, EachDifficultyButtonWritesAllThreeFlagsShowsLoadingAndLoadsTheLevel) {
  struct Case {
    const char* op;
    std::vector<bool> flags;
  };
  const Case cases[] = {{"clickEasy", {true, false, false}},
                        {"clickMedium", {false, true, false}},
                        {"clickHard", {false, false, true}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    // Each pass ends in Scene1, so Menu has to be loaded again; otherwise the check made before
    // the frame would find Scene1 from the second pass on.
    ASSERT_TRUE(load("Menu"));
    // An earlier game's choice, whatever it was, must not survive.
    BetweenScenesValues::difficultyEasy = BetweenScenesValues::difficultyMedium =
        BetweenScenesValues::difficultyHard = true;
    // A new holder for each pass starts its count at 0, which is why one click is expected every
    // time.
    auto& ljud = sound_holder();
    DifficultyPanel p = difficulty_panel(ljud.game_object());
    nw::Component* button = std::string(c.op) == "clickEasy"     ? p.easy
                            : std::string(c.op) == "clickMedium" ? p.medium
                                                                 : p.hard;
    ASSERT_TRUE(call(*button, c.op));
    EXPECT_EQ(flags(), c.flags);
    EXPECT_EQ(ljud.clicks, 1);
    EXPECT_FALSE(p.buttons->active_self());
    EXPECT_TRUE(p.loading->active_self());
    EXPECT_EQ(w.active_scene_name(), "Menu") << "the load waits for the end of the frame";
    frame();
    EXPECT_EQ(w.active_scene_name(), "Scene1");
  }
}

TEST_F(MainMenu, HardAfterAGameOnEasyLeavesOnlyHardAndTheFlagsOutliveSceneLoads) {
  ASSERT_TRUE(load("Menu"));
  auto& ljud = sound_holder();
  // Only the flags and the final scene matter in this first game, so the panel is not kept.
  call(*difficulty_panel(ljud.game_object()).easy, "clickEasy");
  frame();
  ASSERT_EQ(w.active_scene_name(), "Scene1");
  EXPECT_EQ(flags(), (std::vector<bool>{true, false, false}));
  ASSERT_TRUE(load("Menu"));  // the game ends in the menu
  EXPECT_EQ(flags(), (std::vector<bool>{true, false, false})) << "nothing clears the flags on return";

  // The menu was loaded afresh, so the test builds a second sound holder and panel instead of
  // reusing those of the first visit.
  auto& ljud2 = sound_holder();
  DifficultyPanel p = difficulty_panel(ljud2.game_object());
  call(*p.hard, "clickHard");
  frame();
  EXPECT_EQ(flags(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(w.active_scene_name(), "Scene1");
}

TEST_F(MainMenu, ADifficultyButtonWithoutItsSoundHolderHasChosenButDoesNotLoad) {
  ASSERT_TRUE(load("Menu"));
  nw::GameObject& no_sound = make("NoSound");  // carries no soundEffectsMenu
  DifficultyPanel p = difficulty_panel(no_sound);
  call(*p.medium, "clickMedium");
  // Gives a load a frame in which to happen, so finding Menu still active shows that none was
  // requested.
  frame();
  EXPECT_EQ(flags(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(p.buttons->active_self()) << "the steps after the click did not run";
  EXPECT_EQ(w.active_scene_name(), "Menu");
  // The world counts the failed lookup instead of stopping the program. The order inside the
  // button shows here: flags first, then the click, then the panels and the load.
  EXPECT_GE(w.missing_reference_count(), 1);
}

TEST_F(MainMenu, NavigationButtonsClickThenSwapTheirPanels) {
  auto& ljud = sound_holder();
  nw::GameObject& main_buttons = make("MenuButtons");
  nw::GameObject& difficulty = make("DifficultyMenu", nullptr, false);
  nw::GameObject& help = make("HelpMenu", nullptr, false);
  // The scripts sit on an object that none of them hides, so all four stay active while the panels
  // change.
  nw::GameObject& holder = make("Buttons");
  auto& play = holder.add_component<ClickPlayButton>();
  play.Menu = main_buttons, play.difficultyMenu = difficulty, play.ljudHolder = ljud.game_object();
  auto& back2 = holder.add_component<clickBackButton2>();
  back2.Menu = main_buttons, back2.difficultyMenu = difficulty, back2.ljudHolder = ljud.game_object();
  auto& help_button = holder.add_component<ClickHelpButton>();
  help_button.helpMenu = help, help_button.menuButtons = main_buttons, help_button.ljudHolder = ljud.game_object();
  auto& back = holder.add_component<ClickBackButton>();
  back.helpsceneMenu = help, back.MenuButtons = main_buttons, back.ljudHolder = ljud.game_object();

  struct Step {
    nw::Component* button;
    const char* op;
    bool main, difficulty, help;
  };
  // Each step starts from the state the one before it left: main, difficulty, main, help, main.
  // Reordering the rows would change what the expected columns prove.
  const Step steps[] = {{&play, "clickPlay", false, true, false},
                        {&back2, "clickBack", true, false, false},
                        {&help_button, "clickHelp", false, false, true},
                        {&back, "closeHelp", true, false, false}};
  int clicks = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.op);
    ASSERT_TRUE(call(*s.button, s.op));
    // The expected count rises with each step, 1 to 4, so a button that clicked twice or not at
    // all fails at its own step.
    EXPECT_EQ(ljud.clicks, ++clicks);
    EXPECT_EQ(main_buttons.active_self(), s.main);
    EXPECT_EQ(difficulty.active_self(), s.difficulty);
    EXPECT_EQ(help.active_self(), s.help);
  }
  EXPECT_EQ(flags(), (std::vector<bool>{false, false, false})) << "Back leaves the flags alone";
}

TEST_F(MainMenu, TouchDrivenHelpRepeatsOncePerFingerEveryFrame) {
  auto& ljud = sound_holder();
  nw::GameObject& main_buttons = make("MenuButtons");
  nw::GameObject& help = make("HelpMenu", nullptr, false);
  nw::GameObject& opener = make("HelpOpener");
  auto& open = opener.add_component<pressHelpButton>();
  open.HelpMenu = help, open.MenuButtons = main_buttons, open.ljudHolder = ljud.game_object();

  frame();
  EXPECT_EQ(ljud.clicks, 0) << "no touch, nothing";
  // The two fingers rest far apart, and both count.
  nw::input(w).finger_down(1, {100, 100});
  nw::input(w).finger_down(2, {700, 500});
  frame();
  // Two fingers in one frame give two clicks. The panels end up the same as after one, since
  // showing a shown panel changes nothing.
  EXPECT_EQ(ljud.clicks, 2);
  EXPECT_TRUE(help.active_self());
  EXPECT_FALSE(main_buttons.active_self());
  // A resting finger acts again in every frame, not just when it lands, so the count goes from 2
  // to 4.
  frame();  // both fingers still resting
  EXPECT_EQ(ljud.clicks, 4);

  // The help panel's own touch-driven close acts on the same fingers.
  opener.set_active(false);
  nw::GameObject& closer = make("HelpCloser");
  auto& close = closer.add_component<PressCloseButton>();
  close.HelpMenu = help, close.menuButtons = main_buttons, close.ljudHolder = ljud.game_object();
  // With the opener inactive only the closer answers: 4 clicks plus one for each of the two
  // fingers makes 6. Left active, the opener would add its own clicks and show the help panel
  // again.
  frame();
  EXPECT_EQ(ljud.clicks, 6);
  EXPECT_FALSE(help.active_self());
  EXPECT_TRUE(main_buttons.active_self());
}

TEST_F(MainMenu, QuitEndsTheProgramAndMoreGamesOpensTheStorePageBothWithoutAClick) {
  auto& ljud = sound_holder();
  nw::GameObject& holder = make("Buttons");
  auto& quit = holder.add_component<QuitApp>();
  auto& more = holder.add_component<MoreGamesLink>();
  nw::AppServices& app = nw::app(w);

  // Called before quit so that the check on quit_requested() can tell the two operations apart.
  ASSERT_TRUE(call(more, "clickMoreGames"));
  // Comparing the whole list also proves that the page was opened exactly once. The expected
  // address is read from the settings, so changing it there does not break the test.
  EXPECT_EQ(app.opened_urls(), (std::vector<std::string>{app.settings().get_string("web.more_games_page")}));
  EXPECT_FALSE(app.quit_requested()) << "the program keeps running";
  ASSERT_TRUE(call(quit, "clickQuit"));
  EXPECT_TRUE(app.quit_requested());
  EXPECT_EQ(ljud.clicks, 0);
}

}  // namespace
}  // namespace menus_test
