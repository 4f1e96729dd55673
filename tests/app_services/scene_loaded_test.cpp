// Word of each finished scene load goes to the scripts that asked for it, for
// as long as they exist.
#include <gtest/gtest.h>

#include "platform/app/app_services.h"
#include "platform/core/core.h"
#include "tests/support/world_helpers.h"

namespace nw {
namespace {

// Restores time after every load, as the level's scene-start scripts do.
class HearsLoads : public Behaviour {
  NW_TYPE(HearsLoads, Behaviour)
  bool survive = false;
  Ref<GameObject> mustExist;
  std::vector<std::string> heard;

  void describe(Describe& d) override {
    Super::describe(d);
    d.field("survive", survive).field("mustExist", mustExist);
  }
  void awake() override {
    if (survive) world().keep_across_loads(game_object());
    app(world()).on_scene_loaded(*this, [this](const SceneEntry& e) {
      mustExist->name();  // the fixture leaves it empty on one script
      heard.push_back(e.name + "#" + std::to_string(e.build_index));
      time().set_scale(1);
    });
  }
};

const char* kMenu = R"({ "scene": "Menu", "build_index": 0, "objects": [
  { "name": "Keeper", "components": [ { "type": "HearsLoads", "survive": true, "mustExist": "Keeper" } ] },
  { "name": "Broken", "components": [ { "type": "HearsLoads" } ] },
  { "name": "Local", "components": [ { "type": "HearsLoads", "mustExist": "Local" } ] } ] })";
const char* kLevel = R"({ "scene": "Scene1", "build_index": 1, "objects": [ { "name": "Ground" } ] })";

TEST(SceneLoaded, HandlersHearEachLoadWhileTheirScriptLives) {
  World w;
  w.types().add<HearsLoads>();
  app(w);
  ASSERT_TRUE(test::load_scene_text(w, kMenu));
  auto* keeper = w.find("Keeper")->get_component<HearsLoads>().get();
  auto* local = w.find("Local")->get_component<HearsLoads>().get();
  ASSERT_TRUE(keeper && local);
  // Subscribed while the scene loaded, so they hear the load that made them.
  EXPECT_EQ(keeper->heard, std::vector<std::string>{"Menu#0"});
  EXPECT_EQ(local->heard, std::vector<std::string>{"Menu#0"});
  EXPECT_EQ(w.missing_reference_count(), 1) << "the script with the empty reference stops, the others go on";

  w.time().set_scale(0);
  ASSERT_TRUE(test::load_scene_text(w, kLevel));
  EXPECT_EQ(keeper->heard, (std::vector<std::string>{"Menu#0", "Scene1#1"}));
  EXPECT_EQ(w.time().scale(), 1.0f);
  EXPECT_EQ(w.missing_reference_count(), 1) << "the menu's own scripts went with the menu";
}

}  // namespace
}  // namespace nw
