// Each substitute mode answers the level's load-then-show path with its own
// events, in order, each on a later frame than the call behind it.
#include "tests/ads_service/ads_fixture.h"

#include "platform/core/settings.h"

namespace nw::test {
namespace {

// One row of the mode table: the substitute's mode and what the same load-then-show path must
// raise under it.
struct ModeCase {
  SubstituteMode mode;
  std::vector<std::string> events;  // after init_success
  std::string show_failure;         // the display_failed message, if any
};

// AdsFixture already brings the gtest base class, so the parameter comes through
// WithParamInterface. TestWithParam would add a second Test base.
class SubstituteModes : public AdsFixture, public testing::WithParamInterface<ModeCase> {};

TEST_P(SubstituteModes, LoadThenShowRaisesTheModesEventsOnLaterFrames) {
  const ModeCase& c = GetParam();
  use(c.mode, /*ready_delay=*/0.1, /*show_seconds=*/0.5);
  listen_init();
  service.set_pause_game(true);
  // Taken before the call, so that a strictly greater frame number proves the answer came on a
  // later frame.
  uint64_t init_frame = frame();
  service.init("5f3c9a1e");
  EXPECT_TRUE(heard.empty()) << "answered from inside init";
  run(0.2);
  ASSERT_EQ(heard_names(), std::vector<std::string>{"init_success"});
  EXPECT_GT(heard[0].frame, init_frame);

  auto ad = service.create_interstitial("nightwoodinter01");
  listen(*ad);
  run(0.1);
  uint64_t load_frame = frame();
  // The ready delay is checked against unscaled time, counted from the moment of the load.
  double load_time = w.time().unscaled_time();
  ad->load();
  run(1.0);
  // Kept so that the count can be compared right after show: nothing may be added from inside the
  // call.
  size_t after_load = heard.size();
  uint64_t show_frame = frame();
  ad->show();  // shown whether ready or not: an unready advert must fail cleanly
  EXPECT_EQ(heard.size(), after_load) << "answered from inside show";
  run(1.0);

  std::vector<std::string> want = {"init_success"};
  want.insert(want.end(), c.events.begin(), c.events.end());
  EXPECT_EQ(heard_names(), want);
  EXPECT_EQ(recorded_events(), want);  // every event raised is in the record

  // Entry 0 is init_success, checked above. The rest are measured against the call they answer:
  // display events and the close against show, load results against load.
  for (size_t i = 1; i < heard.size(); ++i) {
    SCOPED_TRACE(heard[i].event);
    bool answers_show = heard[i].event == "displayed" || heard[i].event == "closed" || heard[i].event == "display_failed";
    EXPECT_GT(heard[i].frame, answers_show ? show_frame : load_frame);
    if (heard[i].event == "loaded" || heard[i].event == "load_failed") {
      // The frame number times kDt gives the event's time in seconds. With about 0.3 s run before
      // the load and a delay of 0.1 s, an answer earlier than about 0.4 s fails.
      EXPECT_GE(static_cast<double>(heard[i].frame) * kDt, load_time + 0.1 - 1e-6) << "answered before the delay";
    }
    if (heard[i].event == "display_failed") {
      EXPECT_EQ(heard[i].detail, c.show_failure);
    }
  }
  if (c.mode == SubstituteMode::Ready) {
    // The card stays up for its show time of real time.
    uint64_t up = heard[2].frame, down = heard[3].frame;
    // For this mode the order is init_success, loaded, displayed, closed, so entries 2 and 3
    // bracket the card's time on screen. The close falls on a whole frame, so one frame of slack
    // is allowed around 0.5 s.
    EXPECT_NEAR(static_cast<double>(down - up) * kDt, 0.5, kDt + 1e-6);
  }
  EXPECT_FALSE(service.covers_screen());
  EXPECT_FALSE(ad->is_ready()) << "a shown or failed advert is used up";
}

// NeverReady leaves the load unanswered, so the failed show is its sole event after the start. It
// gives the same reason as LoadFails, since neither has an advert loaded. The mode's name becomes
// the test's suffix, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, SubstituteModes,
    testing::Values(ModeCase{SubstituteMode::Ready, {"loaded", "displayed", "closed"}, ""},
                    ModeCase{SubstituteMode::NeverReady, {"display_failed"}, "no advert is loaded"},
                    ModeCase{SubstituteMode::LoadFails, {"load_failed", "display_failed"}, "no advert is loaded"},
                    ModeCase{SubstituteMode::DisplayFails, {"loaded", "display_failed"},
                             "the substitute is set to fail every display"}),
    [](const testing::TestParamInfo<ModeCase>& i) { return std::string(substitute_mode_name(i.param.mode)); });

TEST_F(AdsFixture, ReadinessFollowsTheLoadedEventAndNeverReadyStaysUnready) {
  use(SubstituteMode::Ready, 0.3);
  start_service();
  auto ad = service.create_interstitial("nightwoodinter01");
  listen(*ad);
  ad->load();
  // With a delay of 0.3 s, 0.2 s is too early and 0.4 s is enough. Readiness turns true together
  // with the event.
  run(0.2);
  EXPECT_FALSE(ad->is_ready());
  run(0.2);
  ASSERT_EQ(heard_names(), std::vector<std::string>{"loaded"});
  EXPECT_TRUE(ad->is_ready());

  // A new substitute is put in place and the service started again, with a fresh advert made under
  // it. Even after 30 s its load is neither answered nor given up: the state stays Loading.
  use(SubstituteMode::NeverReady, 0.3);
  start_service();
  auto never = service.create_interstitial("nightwoodinter01");
  never->load();
  run(30);
  EXPECT_FALSE(never->is_ready());
  EXPECT_EQ(never->state(), InterstitialAd::State::Loading);
}

TEST_F(AdsFixture, AFailedLoadCanBeRetriedAtOnceAndEveryRetryFailsOnALaterFrame) {
  use(SubstituteMode::LoadFails, 0.1);
  start_service();
  auto ad = service.create_interstitial("nightwoodinter01");
  std::vector<uint64_t> load_frames, fail_frames;
  // As the level does: ask again from inside the failure handler, without pause.
  ad->on_load_failed.subscribe([&](const AdError& e) {
    EXPECT_EQ(e.code, AdErrorCode::LoadFailed);
    fail_frames.push_back(frame());
    load_frames.push_back(frame());
    // Loading again from inside the handler is allowed: the failed request is already over by
    // then, so this one counts as new. Its answer still waits for a later frame, so the retries do
    // not recurse.
    ad->load();
  });
  load_frames.push_back(frame());
  ad->load();
  ad->load();  // a second request while one is under way gets no second answer
  run(1.0);

  // A delay of 0.1 s fits at most ten times into 1.0 s. Waiting for whole frames can stretch each
  // round, so fewer answers are accepted, down to seven.
  ASSERT_GE(fail_frames.size(), 7u);
  ASSERT_LE(fail_frames.size(), 10u);
  // Entry i of load_frames is the request that failure i answers. The list is one longer than
  // fail_frames, as the last retry is still waiting.
  for (size_t i = 0; i < fail_frames.size(); ++i) EXPECT_GT(fail_frames[i], load_frames[i]);
  // The first load, the ignored duplicate and one retry per failure: eight failures, for instance,
  // make ten recorded loads.
  EXPECT_EQ(service.calls_of("load").size(), fail_frames.size() + 2);
  EXPECT_FALSE(ad->is_ready());
}

// An early load is refused with an event, not queued until the service starts. The advert returns
// to Idle, not Loading.
TEST_F(AdsFixture, LoadsBeforeTheServiceHasStartedFail) {
  use(SubstituteMode::Ready, 0.1);
  auto ad = service.create_interstitial("nightwoodinter01");
  listen(*ad);
  ad->load();
  run(0.3);
  ASSERT_EQ(heard_names(), std::vector<std::string>{"load_failed"});
  EXPECT_EQ(heard[0].detail, "the advertising service has not been started");
  EXPECT_EQ(ad->state(), InterstitialAd::State::Idle);
}

TEST_F(AdsFixture, TheSettingsChooseTheModeAndTheTimes) {
  Settings s;
  ASSERT_TRUE(s.set("ads.substitute_mode", "display_fails"));
  ASSERT_TRUE(s.set("ads.substitute_ready_delay", 0.25));
  ASSERT_TRUE(s.set("ads.substitute_show_seconds", 2.5));
  SubstituteConfig c = SubstituteConfig::from_settings(s);
  EXPECT_EQ(c.mode, SubstituteMode::DisplayFails);
  EXPECT_DOUBLE_EQ(c.ready_delay, 0.25);
  EXPECT_DOUBLE_EQ(c.show_seconds, 2.5);

  // The same settings now build the backend, so the test also proves that they reach a running
  // service. The load's 0.25 s delay fits in the 0.3 s run below.
  service.set_backend(make_ad_backend(s));
  start_service();
  auto ad = service.create_interstitial("nightwoodinter01");
  listen(*ad);
  ad->load();
  run(0.3);
  ASSERT_TRUE(ad->is_ready());
  ad->show();
  run(0.1);
  // No "closed" follows, because the card never came up.
  EXPECT_EQ(heard_names(), (std::vector<std::string>{"loaded", "display_failed"}));
}

}  // namespace
}  // namespace nw::test
