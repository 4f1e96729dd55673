// Leaving the level through the interstitial advert, and the small scripts
// that restore time and sound around adverts and scene loads.
#include "tests/menus/menus_fixture.h"

#include "ads/FetchAds.h"
#include "ads/LoadVideos.h"
#include "ads/PlayVideoAds.h"

namespace menus_test {
namespace {

// A network whose first `failures` loads fail inside the load call itself;
// every later load succeeds, the same way.
class FailingFirstLoads : public nw::AdBackend {
 public:
  explicit FailingFirstLoads(int failures) : failures_(failures) {}
  const char* network() const override { return "failing first loads"; }
  void init(const std::string&) override { reports_->report_init(true); }
  void launch_test_suite() override {}
  void load(int ad, const std::string&) override {
    // The report goes out before load returns. The count drops after the test, so with 3 failures
    // the calls see 3, 2 and 1 and fail, the fourth sees 0 and succeeds, and later ones see
    // negative numbers and succeed too.
    if (failures_-- > 0) reports_->report_ad(ad, nw::AdEventKind::LoadFailed, {nw::AdErrorCode::LoadFailed, "no fill"});
    else reports_->report_ad(ad, nw::AdEventKind::Loaded);
  }
  void show(int ad, const std::string&) override { reports_->report_ad(ad, nw::AdEventKind::Closed); }
  void update(double) override {}

 private:
  int failures_;
};

class LevelAdvert : public MenusWorld {
 protected:
  nw::GameObject& blackScreen = make("BlackScreen", nullptr, false);
  FetchAds* fetch = nullptr;

  LevelAdvert() { add_plain_scenes(); }
  // The level's game controller; its level start runs on the next frame.
  FetchAds& level() {
    fetch = &make("GameController").add_component<FetchAds>();
    fetch->blackScreen = blackScreen;
    return *fetch;
  }
  // Returns void because ASSERT_TRUE may only be used in a function without a result.
  void start_service() {
    service().init("5f3c9a1e");
    ASSERT_TRUE(run_until([&] { return service().initialized(); }, 2));
  }
  bool in_menu() { return w.active_scene_name() == "Menu"; }
  // Real-time seconds at which each load was asked for.
  std::vector<double> load_times() {
    // Frame numbers times the fixed step give the time, so a changed time scale does not bend it.
    // The result is counted from frame 0, and only differences between entries matter to the
    // tests.
    std::vector<double> out;
    for (const nw::AdCall& c : service().calls_of("load")) out.push_back(c.frame * kDt);
    return out;
  }
};

TEST_F(LevelAdvert, LevelStartRestoresTimeAndSoundAndAsksForOneAdvertOfTheConfiguredUnit) {
  // Both values start away from 1, so finding 1 after the frame proves that the level start set
  // them.
  w.time().set_scale(0);
  nw::sound::set_listener_volume(w, 0.2f);
  level();
  frame();
  EXPECT_EQ(w.time().scale(), 1);
  EXPECT_EQ(nw::sound::listener_volume(w), 1);
  auto created = service().calls_of("create_interstitial");
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].args, (std::vector<std::string>{nw::app(w).settings().get_string("ads.interstitial_unit_id")}));
  // The service was never started in this test, yet the load is asked for and recorded.
  EXPECT_EQ(service().calls_of("load").size(), 1u);
}

TEST_F(LevelAdvert, ShowAdWithAnAdvertReadyShowsItOverTheBlackScreenAndTheMenuFollowsItsClose) {
  start_service();
  level();
  // The advert reference is empty until the level start has run, so it is tested before is_ready
  // is called on it.
  ASSERT_TRUE(run_until([&] { return fetch->interstitialAd && fetch->interstitialAd->is_ready(); }, 2));
  call(*fetch, "ShowAd");
  EXPECT_TRUE(blackScreen.active_self());
  auto shows = service().calls_of("show");
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_TRUE(shows[0].args.empty()) << "no placement name";
  run(0.2);
  EXPECT_TRUE(service().covers_screen());
  EXPECT_FALSE(in_menu()) << "the advert is not cut short";
  ASSERT_TRUE(run_until([&] { return in_menu(); }, 2));
  EXPECT_FALSE(service().covers_screen());
}

TEST_F(LevelAdvert, ShowAdWithNothingReadyGoesStraightToTheMenu) {
  use_ads(nw::SubstituteMode::NeverReady);
  start_service();
  level();
  run(0.5);
  call(*fetch, "ShowAd");
  // The black screen belongs to a shown advert; with none to show it must stay hidden.
  EXPECT_FALSE(blackScreen.active_self());
  frame();
  EXPECT_TRUE(in_menu());
  EXPECT_TRUE(service().calls_of("show").empty());
}

TEST_F(LevelAdvert, AnAdvertThatFailsToShowTakesTheBlackScreenAwayAndTheMenuLoads) {
  use_ads(nw::SubstituteMode::DisplayFails);
  start_service();
  level();
  ASSERT_TRUE(run_until([&] { return fetch->interstitialAd && fetch->interstitialAd->is_ready(); }, 2));
  call(*fetch, "ShowAd");
  EXPECT_TRUE(blackScreen.active_self());
  ASSERT_TRUE(run_until([&] { return in_menu(); }, 2));
  // The last event shows that the failure, and not a close, led to the menu.
  EXPECT_EQ(service().events().back().kind, nw::AdEventKind::DisplayFailed);
}

TEST_F(LevelAdvert, LoadsThatAlwaysFailAreAskedForAgainAfterADoublingPauseUpToAMinute) {
  use_ads(nw::SubstituteMode::LoadFails, 0.0);
  start_service();
  level();
  // The eight pauses below add up to 183 seconds, so 300 leaves room for the nine loads that bound
  // them.
  run(300);
  std::vector<double> t = load_times();
  ASSERT_GE(t.size(), 9u);
  // After 32 the doubling would give 64, which the limit cuts to 60; from then on the pause stays
  // there.
  const double expected[] = {1, 2, 4, 8, 16, 32, 60, 60};
  for (size_t i = 0; i < 8; ++i)
    EXPECT_NEAR(t[i + 1] - t[i], expected[i], 0.1) << "pause before load " << i + 2;
  EXPECT_EQ(fetch->retry_delay(), FetchAds::kLongestRetryDelay);

  call(*fetch, "ShowAd");  // the game still gets out
  frame();
  EXPECT_TRUE(in_menu());
}

TEST_F(LevelAdvert, AServiceThatFailsInsideTheLoadCallIsNotAskedAgainInTheSameFrame) {
  // Far more failures than ten seconds of retries can use up, so no load succeeds in this test.
  service().set_backend(std::make_unique<FailingFirstLoads>(1000));
  start_service();
  level();
  run(10);
  // 0, 1, 3 and 7 seconds after the first.
  EXPECT_EQ(service().calls_of("load").size(), 4u);
}

TEST_F(LevelAdvert, ALoadThatWorksStartsThePauseAtOneSecondAgain) {
  service().set_backend(std::make_unique<FailingFirstLoads>(3));
  start_service();
  level();
  frame();
  frame();
  // The first pause of one second is still running; the value is already doubled for the failure
  // after it.
  EXPECT_EQ(fetch->retry_delay(), 2 * FetchAds::kFirstRetryDelay) << "one failure so far";
  // Loads at about 0, 1 and 3 seconds fail and the one at 7 succeeds, inside the limit of 10.
  ASSERT_TRUE(run_until([&] { return fetch->interstitialAd->is_ready(); }, 10));
  EXPECT_EQ(service().calls_of("load").size(), 4u);
  EXPECT_EQ(fetch->retry_delay(), FetchAds::kFirstRetryDelay);
}

TEST_F(LevelAdvert, PlayVideoAdsRestoresTimeAfterEverySceneLoadAndLoadVideosUnpausesSound) {
  auto& keeper = make("Keeper").add_component<PlayVideoAds>();
  w.keep_across_loads(keeper.game_object());
  for (const char* scene : {"Scene1", "Menu"}) {
    SCOPED_TRACE(scene);
    // Spoiled again in each round, so each scene load has to restore the values itself.
    w.time().set_scale(0);
    nw::sound::set_listener_volume(w, 0.1f);
    ASSERT_TRUE(load(scene));
    EXPECT_EQ(w.time().scale(), 1);
    EXPECT_EQ(nw::sound::listener_volume(w), 1);
  }
  // The frame lets the removal take effect before the next load. A handler that outlived its
  // object would set the scale back to 1.
  w.destroy(keeper.game_object());
  frame();
  w.time().set_scale(0);
  ASSERT_TRUE(load("Scene1"));
  EXPECT_EQ(w.time().scale(), 0) << "gone with its object";

  nw::sound::set_listener_paused(w, true);
  nw::sound::set_listener_volume(w, 0.1f);
  make("Videos").add_component<LoadVideos>();
  frame();
  EXPECT_FALSE(nw::sound::listener_paused(w));
  EXPECT_EQ(nw::sound::listener_volume(w), 1);
}

}  // namespace
}  // namespace menus_test
