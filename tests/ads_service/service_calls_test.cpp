// What the game tells the service is kept as it was said: consent, metadata
// in order, initialisation answered once per start.
#include "tests/ads_service/ads_fixture.h"

namespace nw::test {
namespace {

// Metadata is a list of pairs, not a map: "do_not_sell" is given twice and both entries stay, in
// order. Consent keeps just its latest value, while the call record holds both answers.
TEST_F(AdsFixture, ConsentAndMetadataAreRecordedInTheOrderGiven) {
  // The refusal path, then a later acceptance over it.
  service.set_consent(false);
  service.set_metadata("do_not_sell", "true");
  service.set_metadata("is_deviceid_optout", "true");
  service.set_metadata("is_child_directed", "true");
  service.set_metadata("Google_Family_Self_Certified_SDKS", "true");
  service.set_consent(true);
  service.set_metadata("do_not_sell", "false");

  using KV = std::pair<std::string, std::string>;
  EXPECT_EQ(service.metadata(), (std::vector<KV>{{"do_not_sell", "true"},
                                                 {"is_deviceid_optout", "true"},
                                                 {"is_child_directed", "true"},
                                                 {"Google_Family_Self_Certified_SDKS", "true"},
                                                 {"do_not_sell", "false"}}));
  EXPECT_EQ(service.consent(), std::optional<bool>(true));

  // Two consent calls and five metadata calls make seven, interleaved just as the game made them.
  ASSERT_EQ(service.calls().size(), 7u);
  EXPECT_EQ(recorded_ops(), (std::vector<std::string>{"set_consent", "set_metadata", "set_metadata", "set_metadata",
                                                      "set_metadata", "set_consent", "set_metadata"}));
  // Arguments are recorded as text, so the bool false becomes "false". Index 4 is the last of the
  // first four metadata calls, and index 5 the later consent.
  EXPECT_EQ(service.calls()[0].args, std::vector<std::string>{"false"});
  EXPECT_EQ(service.calls()[4].args, (std::vector<std::string>{"Google_Family_Self_Certified_SDKS", "true"}));
  EXPECT_EQ(service.calls()[5].args, std::vector<std::string>{"true"});
}

// Consent has three states: unset, refused and accepted. A game that never asked must not look
// like one that was refused, hence the optional.
TEST_F(AdsFixture, ConsentIsUnsetUntilTheGameSetsIt) {
  EXPECT_FALSE(service.consent().has_value());
  EXPECT_TRUE(service.metadata().empty());
  EXPECT_FALSE(service.pause_game());
  service.set_pause_game(true);
  EXPECT_TRUE(service.pause_game());
}

// A second init during the start joins the start under way. Both calls go into the record, but
// success is raised once, and it reaches both listeners.
TEST_F(AdsFixture, InitialisingTwiceWhileStartingRaisesSuccessOnceToEveryListener) {
  use(SubstituteMode::Ready);
  int first = 0, second = 0;
  service.on_init_success.subscribe([&](const AdConfig& c) {
    ++first;
    EXPECT_EQ(c.app_key, "5f3c9a1e");
  });
  service.on_init_success.subscribe([&](const AdConfig&) { ++second; });

  service.set_metadata("is_test_suite", "enable");
  service.set_pause_game(true);
  service.init("5f3c9a1e");
  w.frame(kDt);
  service.init("5f3c9a1e");  // the player's decision initialises again while it starts
  // One frame after the first init the service is still starting, which is what makes the second
  // call overlap it.
  EXPECT_FALSE(service.initialized());
  run(1.0);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(service.initialized());
  EXPECT_EQ(service.calls_of("init").size(), 2u);
  // Events are recorded apart from calls: two inits stand against one success.
  EXPECT_EQ(recorded_events(), std::vector<std::string>{"init_success"});
  EXPECT_EQ(recorded_ops(), (std::vector<std::string>{"set_metadata", "set_pause_game", "init", "init"}));

  // A menu loaded again asks once more: the service answers again, so the new
  // listener learns it too.
  service.init("5f3c9a1e");
  // Still 1 straight after the call: even a service that is already running answers on a later
  // frame, not from inside init.
  EXPECT_EQ(first, 1);
  run(0.1);
  EXPECT_EQ(first, 2);
}

// The key must be 8 lowercase hexadecimal characters, as "5f3c9a1e" is. "NOT-A-KEY" has 9, with
// capitals and dashes. The same reason reaches the listener as the event's detail and the log as a
// warning.
TEST_F(AdsFixture, ABadApplicationKeyFailsWithAWarningAndNoSuccess) {
  use(SubstituteMode::Ready);
  listen_init();
  service.init("NOT-A-KEY");
  run(0.2);
  ASSERT_EQ(heard_names(), std::vector<std::string>{"init_failed"});
  EXPECT_EQ(heard[0].detail, "application key \"NOT-A-KEY\" is not 8 lowercase hexadecimal characters");
  EXPECT_FALSE(service.initialized());
  EXPECT_TRUE(w.log().contains("ads: the advertising service did not start: application key \"NOT-A-KEY\""));
}

TEST_F(AdsFixture, EveryAdvertCallIsRecordedWithItsAdvert) {
  use(SubstituteMode::Ready, 0.0);
  start_service();
  auto a = service.create_interstitial("nightwoodinter01");
  auto b = service.create_interstitial("nightwoodinter02");
  a->load();
  run(0.1);
  // These two checks are calls in their own right: is_ready is recorded too, so they account for
  // entries 3 and 4 below.
  EXPECT_TRUE(a->is_ready());
  EXPECT_FALSE(b->is_ready());
  a->show("level_end");

  // The last six calls, copied out: two creates, one load, two is_ready and one show. Counting
  // from the end skips whatever start_service recorded before them.
  std::vector<AdCall> c(service.calls().end() - 6, service.calls().end());
  EXPECT_EQ(c[0].op, "create_interstitial");
  EXPECT_EQ(c[0].args, std::vector<std::string>{"nightwoodinter01"});
  // The serial ties a call to its advert: entries 1 and 4 belong to b, entries 2 and 3 to a. That
  // works because the two serials differ, as the last check makes sure.
  EXPECT_EQ(c[1].ad, b->serial());
  EXPECT_EQ(c[2].op, "load");
  EXPECT_EQ(c[2].ad, a->serial());
  EXPECT_EQ(c[3].op, "is_ready");
  EXPECT_EQ(c[4].ad, b->serial());
  EXPECT_EQ(c[5].op, "show");
  EXPECT_EQ(c[5].args, std::vector<std::string>{"level_end"});
  EXPECT_NE(a->serial(), b->serial());
}

}  // namespace
}  // namespace nw::test
