// The one-more-chance and network-problem panels' touch-driven controls.
#include "tests/menus/menus_fixture.h"

#include "ui/PressNoThanksButton.h"
#include "ui/PressOkNetworkProblemButton.h"
#include "ui/PressYesButton.h"

namespace menus_test {
namespace {

// Drives the touch-read buttons of two panels through whole frames and checks what a tap leaves
// behind: the playerIsDead field, which panels are active, and the time scale. A test adds a
// button script to its panel, wires the references and then calls touch_for_frames(). The scripts
// act inside frame(), so a finger put down has no effect until a frame runs.
class LastChance : public MenusWorld {
 protected:
  nw::GameObject& player = make("Player");
  // Must stay below player: members are initialised in declaration order, and add_health()
  // attaches to that object.
  nw::Component& health = add_health();
  nw::GameObject& oneMoreChance = make("OneMoreChanceMenu");
  nw::GameObject& networkProblem = make("NetworkProblemMenu", nullptr, false);
  nw::GameObject& playingAds = make("PlayingAdsHolder", nullptr, false);

  nw::Component& add_health() {
    const nw::TypeInfo* t = w.types().find("PlayerHealth");
    EXPECT_TRUE(t);
    return player.add_component(*t);
  }
  PressNoThanksButton& no_thanks(bool locked) {
    auto& b = oneMoreChance.add_component<PressNoThanksButton>();
    b.player = player, b.oneMoreChanceMenu = oneMoreChance, b.lockButton = locked;
    return b;
  }
  bool dead() { return nw::component_field(health, "playerIsDead")->get<bool>(); }
  // Runs one frame more than asked, so that the release is processed too: touch_for_frames(1) is
  // two frames.
  void touch_for_frames(int frames) {
    nw::input(w).finger_down(1, {10, 10});
    for (int i = 0; i < frames; ++i) frame();
    nw::input(w).finger_up(1);
    frame();
  }
};

TEST_F(LastChance, NoThanksMarksThePlayerDeadAndHidesThePanelUnlessLocked) {
  no_thanks(false);
  frame();
  EXPECT_FALSE(dead()) << "no touch, nothing";
  touch_for_frames(1);
  EXPECT_TRUE(dead());
  EXPECT_FALSE(oneMoreChance.active_self());
}

TEST_F(LastChance, ALockedNoThanksIgnoresEveryTouch) {
  no_thanks(true);
  touch_for_frames(20);
  EXPECT_FALSE(dead());
  EXPECT_TRUE(oneMoreChance.active_self());
}

TEST_F(LastChance, YesLetsTimeRunAndShowsTheAdvertHolderAndNoThanksActsOnTheSameTap) {
  auto& yes = oneMoreChance.add_component<PressYesButton>();
  yes.playingAdsHolder = playingAds;
  // Starting from 0 means the 1 expected below has to come from the tap.
  w.time().set_scale(0);
  touch_for_frames(1);
  EXPECT_EQ(w.time().scale(), 1);
  EXPECT_TRUE(playingAds.active_self());
  EXPECT_TRUE(oneMoreChance.active_self()) << "Yes leaves its panel up";

  // The Yes script is still on this panel, so the second tap reaches both.
  no_thanks(false);
  w.time().set_scale(0);
  touch_for_frames(1);
  EXPECT_TRUE(dead()) << "every control of the panel answers the one tap";
  EXPECT_FALSE(oneMoreChance.active_self());
}

TEST_F(LastChance, OkOnTheNetworkProblemPanelGoesBackWithoutTouchingTime) {
  oneMoreChance.set_active(false);
  networkProblem.set_active(true);
  auto& ok = networkProblem.add_component<PressOkNetworkProblemButton>();
  ok.networkProblemMenu = networkProblem, ok.OneMoreChanceMenu = oneMoreChance;
  w.time().set_scale(0);
  touch_for_frames(1);
  EXPECT_FALSE(networkProblem.active_self());
  EXPECT_TRUE(oneMoreChance.active_self());
  EXPECT_EQ(w.time().scale(), 0);
}

}  // namespace
}  // namespace menus_test
