// The consent question, the advertising start-up and its test suite, in the
// menu scene as the scene file builds it.
#include "tests/menus/menus_fixture.h"

#include "ads/CheckingGDPR.h"
#include "ads/ReklamManager.h"
#include "ads/clickMoreInfo.h"
#include "ads/clickPrivacyOption.h"

namespace menus_test {
namespace {

// The panel starts hidden and the test-suite button starts shown, so a test that finds the panel
// up or the button hidden sees the work of the scripts. Paths such as Canvas/GDPRmenu are the ones
// the tests look up, so renaming an object means changing both.
const char* kMenu = R"({"scene": "Menu", "build_index": 0, "objects": [
  {"name": "AdManager", "components": [{"type": "ReklamManager", "testSuiteButton": "Canvas/TestSuiteButton"}]},
  {"name": "Canvas", "children": [
    {"name": "MenuButtons", "components": [{"type": "clickPrivacyOption", "ljudHolder": "Sound",
                                            "GDPRmenu": "Canvas/GDPRmenu", "menuButtons": "Canvas/MenuButtons"}]},
    {"name": "GDPRmenu", "active": false, "components": [{"type": "clickMoreInfo"}]},
    {"name": "TestSuiteButton"}]},
  {"name": "Sound", "components": [{"type": "soundEffectsMenu"}]},
  {"name": "Consent", "components": [{"type": "CheckingGDPR", "adManager": "AdManager",
                                      "GDPRmenu": "Canvas/GDPRmenu", "menuButtons": "Canvas/MenuButtons"}]}]})";

// A test first stores an earlier answer or leaves the preferences empty, then calls start_menu,
// waits with ready if it needs the service, and compares the recorded service calls in order.
class ConsentMenu : public MenusWorld {
 protected:
  void SetUp() override { add_menu(kMenu); }
  void add_menu(std::string text) {
    add_scene("Menu", 0, text);
    // This level has no ReklamManager of its own, so one counted here must have survived the scene
    // load.
    add_scene("Scene1", 1, R"({"scene": "Scene1", "build_index": 1, "objects": [{"name": "LevelRoot"}]})");
  }
  // Leaves both keys as a finished earlier run would. It must come before start_menu, because the
  // menu decides at its start whether to ask.
  void answered_before(bool accepted) {
    w.prefs().set_int(prefkeys::kConsentAnswered, 1);
    w.prefs().set_int(prefkeys::kConsentValue, accepted ? 1 : 0);
  }
  void start_menu() {
    ASSERT_TRUE(load("Menu"));
    frame();
  }

  // Finds hidden objects as well, which the checks on a closed panel rely on. The path must exist,
  // since the result is dereferenced unchecked.
  nw::GameObject& obj(const char* path) { return *w.find_any(path); }
  CheckingGDPR& consent() { return *obj("Consent").get_component<CheckingGDPR>(); }
  // After a return to the menu there are two managers, the survivor and the one from the new
  // scene. Only the leading one holds the state of the service start, so the tests read that one.
  // With no leader the throw fails the test.
  ReklamManager& manager() {
    for (nw::GameObject* o : w.objects())
      if (auto m = o->get_component<ReklamManager>(); m && m->leads()) return *m;
    throw std::runtime_error("no leading ReklamManager");
  }
  int managers() {
    int n = 0;
    // Counts components and not objects, so two managers on one object would count as two.
    for (nw::GameObject* o : w.objects()) n += static_cast<int>(o->get_components<ReklamManager>().size());
    return n;
  }
  bool panel_up() { return obj("Canvas/GDPRmenu").active_self(); }
  bool buttons_up() { return obj("Canvas/MenuButtons").active_self(); }
  bool ready() { return run_until([&] { return manager().isSdkInitialized; }, 3); }
  // Calls made from call number `from` on, as "op" or "op key value".
  std::vector<std::string> calls_since(size_t from) {
    std::vector<std::string> out;
    const auto& calls = service().calls();
    for (size_t i = from; i < calls.size(); ++i) {
      std::string s = calls[i].op;
      for (const std::string& a : calls[i].args) s += " " + a;
      out.push_back(s);
    }
    return out;
  }
  // A first run of the program: the panel, nothing sent to the service, then one answer.
  void first_answer(const char* button, const std::vector<std::string>& expected, int stored) {
    start_menu();
    EXPECT_TRUE(panel_up());
    EXPECT_FALSE(buttons_up()) << "the player must answer before he can use the menu";
    run(1);
    EXPECT_EQ(calls_since(0), std::vector<std::string>{}) << "nothing reaches the service before the answer";

    ASSERT_TRUE(call(consent(), button));
    EXPECT_FALSE(panel_up());
    EXPECT_TRUE(buttons_up());
    EXPECT_EQ(calls_since(0), expected);
    EXPECT_EQ(w.prefs().get_int(prefkeys::kConsentAnswered), 1);
    EXPECT_EQ(w.prefs().get_int(prefkeys::kConsentValue), stored);
    // The answer has started the service but it is not ready yet, so the button has to wait.
    EXPECT_FALSE(obj("Canvas/TestSuiteButton").active_self());
    ASSERT_TRUE(ready());
    EXPECT_EQ(calls_since(0), expected) << "no stored answer to apply once the service is ready";
    EXPECT_TRUE(obj("Canvas/TestSuiteButton").active_self());
  }
};

using Calls = std::vector<std::string>;
// The lists are compared whole, so order counts: the metadata and the pause setting must come
// before init.
const Calls kStartService{"set_metadata is_test_suite enable", "set_pause_game true", "init 5f3c9a1e"};
const Calls kRefusal{"set_metadata do_not_sell true", "set_metadata is_deviceid_optout true",
                     "set_metadata is_child_directed true", "set_metadata Google_Family_Self_Certified_SDKS true"};
// One pair shorter than the refusal, which alone writes the family-certification pair.
const Calls kAcceptance{"set_metadata do_not_sell false", "set_metadata is_deviceid_optout false",
                        "set_metadata is_child_directed false"};
// The left list is taken by value, so joining leaves the shared constants unchanged.
Calls operator+(Calls a, const Calls& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(ConsentMenu, FirstStartRejectWritesTheFourRefusalPairsThenStartsTheService) {
  // Eight calls in all: one consent, four refusal pairs and three to start the service.
  first_answer("RejectGdprButton", Calls{"set_consent false"} + kRefusal + kStartService, 0);
}

TEST_F(ConsentMenu, FirstStartAcceptWritesTheThreeConsentPairsThenStartsTheService) {
  first_answer("AcceptGdprButton", Calls{"set_consent true"} + kAcceptance + kStartService, 1);
}

TEST_F(ConsentMenu, LaterStartAfterRejectStartsAtOnceAndRepeatsTheRefusalWhenReady) {
  answered_before(false);
  start_menu();
  EXPECT_FALSE(panel_up());
  EXPECT_TRUE(buttons_up());
  EXPECT_FALSE(obj("Canvas/TestSuiteButton").active_self()) << "hidden until the service is ready";
  EXPECT_EQ(calls_since(0), kStartService);
  ASSERT_TRUE(ready());
  // The order is the reverse of a first run: the service starts first, and the stored refusal
  // follows when it reports ready.
  EXPECT_EQ(calls_since(0), kStartService + Calls{"set_consent false"} + kRefusal);
  EXPECT_TRUE(obj("Canvas/TestSuiteButton").active_self());
}

TEST_F(ConsentMenu, LaterStartAfterAcceptSetsConsentWhenReadyWithoutMetadata) {
  answered_before(true);
  start_menu();
  EXPECT_FALSE(panel_up());
  EXPECT_EQ(calls_since(0), kStartService);
  ASSERT_TRUE(ready());
  // Four calls in all; a stored acceptance adds only the consent itself to the three of the start.
  EXPECT_EQ(calls_since(0), kStartService + Calls{"set_consent true"});
}

TEST_F(ConsentMenu, AChangeOfMindThroughThePrivacyButtonOverwritesTheAnswer) {
  answered_before(false);
  start_menu();
  ASSERT_TRUE(ready());
  auto& click = *obj("Sound").get_component<doubles::soundEffectsMenu>();
  // The start and the stored refusal are already on record, so the comparison begins after them.
  size_t before = service().calls().size();

  ASSERT_TRUE(call(*obj("Canvas/MenuButtons").get_component<clickPrivacyOption>(), "openGDPRMenu"));
  EXPECT_EQ(click.clicks, 1);
  EXPECT_TRUE(panel_up());
  EXPECT_FALSE(buttons_up());
  ASSERT_TRUE(call(consent(), "AcceptGdprButton"));
  // The service is up already: no second start, and no family-certification pair.
  EXPECT_EQ(calls_since(before), Calls{"set_consent true"} + kAcceptance);
  EXPECT_EQ(w.prefs().get_int(prefkeys::kConsentValue), 1);
  EXPECT_EQ(service().consent(), std::optional<bool>(true));

  // The panel's own reopen button makes no sound.
  ASSERT_TRUE(call(consent(), "GDPR_Menu"));
  EXPECT_TRUE(panel_up());
  EXPECT_EQ(click.clicks, 1);
}

TEST_F(ConsentMenu, ALiveBuildSendsNoTestMetadataAndNeverOffersTheTestSuite) {
  std::string live = kMenu;
  // The 23 characters replaced are exactly the quoted type entry, from its first quote to its
  // last. The new text repeats that entry and adds the live flag to the same component.
  live.replace(live.find("\"type\": \"ReklamManager\""), 23, "\"type\": \"ReklamManager\", \"isLiveBuild\": true");
  // Registers the changed text under the name SetUp has already used, before start_menu loads it.
  add_menu(live);
  answered_before(true);
  start_menu();
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(calls_since(0), (Calls{"set_pause_game true", "init 5f3c9a1e"}));
  ASSERT_TRUE(ready());
  // The button is hidden in a live build, so the request is made directly. One second is well past
  // the tenth of a second a granted request waits.
  call(manager(), "LaunchTestSuite");
  run(1);
  EXPECT_FALSE(obj("Canvas/TestSuiteButton").active_self());
  EXPECT_TRUE(service().calls_of("launch_test_suite").empty());
  EXPECT_FALSE(manager().testSuiteRequested);
}

TEST_F(ConsentMenu, TheLiveBuildSettingMakesAnyMenuALiveBuild) {
  nw::Settings settings;
  ASSERT_TRUE(settings.set("ads.live_build", true));
  nw::app(w).configure(settings);
  // An accepted answer writes no metadata on a later start, so a single metadata call found below
  // could only come from the test-suite setting.
  answered_before(true);
  start_menu();
  EXPECT_TRUE(manager().isLiveBuild);
  EXPECT_TRUE(service().calls_of("set_metadata").empty());
}

// The frame in which the service raised its ready event.
uint64_t ready_frame(nw::AdsService& s) {
  for (const nw::AdEventRecord& e : s.events())
    if (e.kind == nw::AdEventKind::InitSuccess) return e.frame;
  return 0;
}

TEST_F(ConsentMenu, TestSuiteAskedForBeforeTheServiceIsReadyOpensATenthOfASecondAfterIt) {
  answered_before(true);
  start_menu();
  call(manager(), "LaunchTestSuite");
  EXPECT_TRUE(manager().testSuiteRequested);
  ASSERT_TRUE(run_until([&] { return !service().calls_of("launch_test_suite").empty(); }, 3));
  uint64_t launched = service().calls_of("launch_test_suite").front().frame;
  uint64_t ready_at = ready_frame(service());
  ASSERT_NE(ready_at, 0u);
  // End of that frame, then 0.1 s of game time: five or six frames of 0.02 s.
  EXPECT_GE(launched - ready_at, 5u);
  EXPECT_LE(launched - ready_at, 6u);
  EXPECT_FALSE(manager().testSuiteRequested);
  run(0.1);
  EXPECT_TRUE(service().test_suite_open());
}

TEST_F(ConsentMenu, TestSuiteAskedForOnceReadyWaitsOnGameTime) {
  answered_before(true);
  start_menu();
  ASSERT_TRUE(ready());
  // Stopped before the request, so none of the wait can pass until the scale is set back to 1.
  w.time().set_scale(0);
  call(manager(), "LaunchTestSuite");
  run(1);
  EXPECT_TRUE(service().calls_of("launch_test_suite").empty()) << "held while time stands still";
  w.time().set_scale(1);
  run(0.2);
  EXPECT_EQ(service().calls_of("launch_test_suite").size(), 1u);
}

TEST_F(ConsentMenu, EveryReturnToTheMenuKeepsOneStartUpAndRestoresTimeAndSound) {
  answered_before(false);
  start_menu();
  ASSERT_TRUE(ready());
  // Several rounds, so that a manager or handler left behind by each visit would add up and show
  // in the counts.
  for (int game = 0; game < 3; ++game) {
    SCOPED_TRACE(game);
    ASSERT_TRUE(load("Scene1"));
    EXPECT_EQ(managers(), 1) << "only the start-up of the first menu lives through the level";
    // The level was left frozen from the quit-game panel.
    w.time().set_scale(0);
    nw::sound::set_listener_paused(w, true);
    nw::sound::set_listener_volume(w, 0.3f);
    ASSERT_TRUE(load("Menu"));
    EXPECT_EQ(w.time().scale(), 1);
    EXPECT_FALSE(nw::sound::listener_paused(w));
    EXPECT_EQ(nw::sound::listener_volume(w), 1);
    run(1);
    // The survivor and the manager of the newly loaded menu; the next level load leaves one again.
    EXPECT_EQ(managers(), 2);
    EXPECT_TRUE(obj("Canvas/TestSuiteButton").active_self()) << "this menu's button, the service being ready";
  }
  // Four menus have been loaded by now, the first and three returns, yet the service was started
  // once.
  EXPECT_EQ(service().calls_of("init").size(), 1u);
  EXPECT_EQ(service().calls_of("set_consent").size(), 1u) << "the ready handler ran once";
  EXPECT_EQ(service().on_init_success.handler_count(), 1u);

  // A decision in a later menu reaches the one start-up through the new menu's manager.
  size_t before = service().calls().size();
  ASSERT_TRUE(call(consent(), "AcceptGdprButton"));
  EXPECT_EQ(calls_since(before), Calls{"set_consent true"} + kAcceptance);
  // And so does its test-suite button.
  call(*obj("AdManager").get_component<ReklamManager>(), "LaunchTestSuite");
  run(0.2);
  EXPECT_EQ(service().calls_of("launch_test_suite").size(), 1u);
}

TEST_F(ConsentMenu, MoreInfoOpensTheMakersPage) {
  start_menu();
  ASSERT_TRUE(call(*obj("Canvas/GDPRmenu").get_component<clickMoreInfo>(), "openHemsida"));
  nw::AppServices& app = nw::app(w);
  // The expected address is read from the settings, so the test holds when the configured page
  // changes.
  EXPECT_EQ(app.opened_urls(), (std::vector<std::string>{app.settings().get_string("web.maker_page")}));
}

}  // namespace
}  // namespace menus_test
