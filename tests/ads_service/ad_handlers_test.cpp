// Handlers that scripts subscribe: a level's advert script goes with its
// level, and a missing reference inside a handler ends only that handler.
#include "tests/ads_service/ads_fixture.h"

#include "platform/core/core.h"
#include "tests/support/world_helpers.h"

namespace nw::test {
namespace {

// A level script in the shape of the game's advert script: it makes the
// advert at start-up, asks for one, and leaves for the menu when it closes.
class LevelAdvert : public Behaviour {
  NW_TYPE(LevelAdvert, Behaviour)
  Ref<GameObject> blackScreen;
  std::shared_ptr<InterstitialAd> ad;
  int closed = 0;

  void describe(Describe& d) override {
    Super::describe(d);
    d.field("blackScreen", blackScreen);
  }
  void start() override {
    ad = ads(world()).create_interstitial("nightwoodinter01");
    ad->on_closed.subscribe(*this, [this](const AdInfo&) {
      ++closed;
      blackScreen->set_active(false);  // empty in the fixture: ends the handler here
      world().load_scene("Menu");
    });
    ad->load();
  }
};

const char* kLevel = R"({ "scene": "Scene1", "build_index": 1,
  "objects": [ { "name": "GameController", "components": [ { "type": "LevelAdvert" } ] } ] })";
const char* kMenu = R"({ "scene": "Menu", "build_index": 0, "objects": [ { "name": "Menu" } ] })";

TEST_F(AdsFixture, AMissingReferenceEndsOnlyThatHandler) {
  w.types().add<LevelAdvert>();
  use(SubstituteMode::Ready, 0.0, 0.2);
  start_service();
  ASSERT_TRUE(load_scene_text(w, kLevel));
  run(0.1);
  auto* level = w.find_object_of_type<LevelAdvert>().get();
  ASSERT_TRUE(level && level->ad->is_ready());
  int after = 0;
  level->ad->on_closed.subscribe([&](const AdInfo&) { ++after; });

  level->ad->show();
  run(0.5);
  EXPECT_EQ(level->closed, 1);
  EXPECT_EQ(after, 1) << "the next handler still ran";
  EXPECT_EQ(w.missing_reference_count(), 1);
  EXPECT_EQ(w.active_scene_name(), "Scene1") << "the step ended at the missing reference";
}

TEST_F(AdsFixture, AHandlerOfADestroyedScriptIsDropped) {
  w.types().add<LevelAdvert>();
  use(SubstituteMode::Ready, 0.0, 0.2);
  start_service();
  ASSERT_TRUE(load_scene_text(w, kLevel));
  run(0.1);
  std::shared_ptr<InterstitialAd> ad = w.find_object_of_type<LevelAdvert>()->ad;  // outlives its level
  ASSERT_EQ(ad->on_closed.handler_count(), 1u);

  ASSERT_TRUE(load_scene_text(w, kMenu));
  ASSERT_FALSE(w.find_object_of_type<LevelAdvert>());
  ad->show();
  run(0.5);  // closed is raised with nobody left to hear it
  EXPECT_EQ(ad->on_closed.handler_count(), 0u);
  EXPECT_EQ(w.missing_reference_count(), 0);
  EXPECT_EQ(recorded_events().back(), "closed");
}

}  // namespace
}  // namespace nw::test
