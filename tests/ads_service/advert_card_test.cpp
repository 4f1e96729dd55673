// The substitute's card: it holds the game while it is up (when asked to),
// gives the game back as it was, and sits on top of every touch.
#include "tests/ads_service/ads_fixture.h"

#include "platform/ads/touch_routing.h"
#include "platform/input/input.h"

namespace nw::test {
namespace {

// The stage for card tests: one interstitial, plus a record of the pause hook's calls. The tests
// share ready_advert, which leaves an advert loaded but not yet shown.
class AdvertCard : public AdsFixture {
 protected:
  std::shared_ptr<InterstitialAd> ad;
  // One entry per call of the pause hook: true when the game is held, false when it is given back.
  std::vector<bool> hook_calls;

  // The order matters: the substitute is chosen before init, and the first short run lets the
  // service finish starting, since a load made before that fails. The second run lets the load be
  // answered. The card then lasts 0.5 s once shown.
  void ready_advert(bool pause_game) {
    use(SubstituteMode::Ready, 0.0, 0.5);
    service.on_pause_game([this](bool p) { hook_calls.push_back(p); });
    service.init("5f3c9a1e");
    service.set_pause_game(pause_game);
    ad = service.create_interstitial("nightwoodinter01");
    listen(*ad);
    run(0.04);
    ad->load();
    run(0.04);
    ASSERT_TRUE(ad->is_ready());
  }
};

TEST_F(AdvertCard, HoldsTheGameWhileUpAndRestoresTheScaleItFound) {
  ready_advert(true);
  ad->show();
  // The game goes on setting its scale after asking (slow motion here); the
  // hold comes with the card, on the next frame, so it holds what it finds.
  w.time().set_scale(0.4f);
  // The card and the hold arrive with this frame, not inside show, so the hold finds 0.4 rather
  // than 1.
  w.frame(kDt);
  ASSERT_TRUE(service.covers_screen());
  EXPECT_EQ(service.card().kind, AdCardKind::Advert);
  EXPECT_EQ(service.card().title, "More games from Nightwood");
  EXPECT_FALSE(service.card().hint.empty());
  EXPECT_EQ(w.time().scale(), 0.0f);
  EXPECT_EQ(hook_calls, std::vector<bool>{true});

  double game_time = w.time().time();
  run(0.3);
  EXPECT_EQ(w.time().time(), game_time) << "game time ran under the advert";
  // 0.5 s of show time less the 0.3 s just run leaves 0.2 s. The card counts real time, since game
  // time stands still at scale 0.
  EXPECT_NEAR(service.card().seconds_left, 0.2f, 0.021f);
  run(0.3);  // real time runs out
  EXPECT_FALSE(service.covers_screen());
  // The scale goes back to the 0.4 that was found, not to a plain 1.
  EXPECT_EQ(w.time().scale(), 0.4f);
  EXPECT_EQ(hook_calls, (std::vector<bool>{true, false}));
  EXPECT_EQ(heard_names(), (std::vector<std::string>{"loaded", "displayed", "closed"}));
}

TEST_F(AdvertCard, WithoutPauseGameTheGameRunsOn) {
  ready_advert(false);
  ad->show();
  run(0.2);
  ASSERT_TRUE(service.covers_screen());
  EXPECT_EQ(w.time().scale(), 1.0f);
  EXPECT_TRUE(hook_calls.empty());
  EXPECT_FALSE(service.game_paused());
}

TEST_F(AdvertCard, ATapClosesItAndNoTouchOnItReachesTheGame) {
  ready_advert(true);
  Input& in = input(w);
  route_finger_down(w, 1, {100, 100});  // the player's thumb is on the joystick
  w.frame(kDt);
  ASSERT_EQ(in.touch_count(), 1);

  ad->show();
  w.frame(kDt);
  ASSERT_TRUE(service.covers_screen());
  // One more frame is run after the card's own, and the cancelled touch is read there.
  w.frame(kDt);
  ASSERT_EQ(in.touch_count(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Canceled) << "the game's finger must end when the card covers it";

  // Two kinds of touch are tried under the card: finger 1, held since before it came up, and
  // finger 2, pressed on it. Neither may show up in the game's input.
  route_finger_move(w, 1, {120, 100});
  route_finger_down(w, 2, {640, 360});
  for (int i = 0; i < 3; ++i) {
    w.frame(kDt);
    EXPECT_EQ(in.touch_count(), 0);
  }
  EXPECT_TRUE(service.covers_screen()) << "a finger resting on the card does not close it";
  // Lifting is what closes the card. The lifts are hidden from the game as well, so the touch
  // count is still 0 on the closing frame.
  route_finger_up(w, 2);
  route_finger_up(w, 1);
  w.frame(kDt);
  EXPECT_FALSE(service.covers_screen());
  EXPECT_EQ(in.touch_count(), 0);
  EXPECT_EQ(heard_names(), (std::vector<std::string>{"loaded", "displayed", "closed"}));
  EXPECT_EQ(w.time().scale(), 1.0f);

  route_finger_down(w, 3, {10, 10});  // after it, touches are the game's again
  w.frame(kDt);
  ASSERT_EQ(in.touch_count(), 1);
  EXPECT_EQ(in.touch(0).finger_id, 3);
}

TEST_F(AdvertCard, AShownAdvertIsUsedUpAndASecondShowFails) {
  ready_advert(true);
  ad->show();
  ad->show();  // pressed twice in one frame
  run(1.0);
  // The refusal of the second show is heard before "displayed", because the first show's card
  // comes up on a later frame. The first advert still runs its full course and closes once.
  EXPECT_EQ(heard_names(), (std::vector<std::string>{"loaded", "display_failed", "displayed", "closed"}));
  EXPECT_EQ(heard[1].detail, "the advert is already on the screen");
  EXPECT_EQ(w.time().scale(), 1.0f) << "the failed second show must not unpause early or leave it paused";

  // The advert is spent by now, so the reason changes from being on the screen to not being
  // loaded.
  ad->show();
  run(0.1);
  EXPECT_EQ(heard.back().event, "display_failed");
  EXPECT_EQ(heard.back().detail, "no advert is loaded");
}

TEST_F(AdsFixture, TestSuiteOpensOnlyOnceStartedShowsWhatTheGameSaidAndClosesOnATap) {
  use(SubstituteMode::Ready);
  service.launch_test_suite();
  run(0.1);
  // The early request is dropped with a warning, not kept for later.
  EXPECT_FALSE(service.test_suite_open());
  EXPECT_TRUE(w.log().contains("test suite was asked for before the service had started"));

  // Both are told to the service before the suite opens, so that its card has something to report.
  service.set_consent(false);
  service.set_metadata("do_not_sell", "true");
  start_service();
  service.launch_test_suite();
  ASSERT_TRUE(service.test_suite_open());
  EXPECT_NE(service.card().text.find("Consent: refused"), std::string::npos) << service.card().text;
  EXPECT_NE(service.card().text.find("do_not_sell = true"), std::string::npos) << service.card().text;
  // Unlike an advert, this card has no show time, so 30 s do not close it.
  run(30);
  EXPECT_TRUE(service.test_suite_open()) << "the test suite waits for the tester";
  EXPECT_EQ(w.time().scale(), 1.0f);

  // Down and up within a single frame still count as a tap on the card, and neither half reaches
  // the game.
  route_finger_down(w, 1, {5, 5});
  route_finger_up(w, 1);
  w.frame(kDt);
  EXPECT_FALSE(service.test_suite_open());
  EXPECT_EQ(input(w).touch_count(), 0);
}

}  // namespace
}  // namespace nw::test
