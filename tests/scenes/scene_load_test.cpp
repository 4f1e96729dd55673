// Both scenes load from scenes/ as the game loads them, and a few seconds of
// play in each leave nothing in the log: no unknown script or field, no
// broken binding of a button, no clip track that finds no object, no agent
// off the navigation mesh.
#include <gtest/gtest.h>

#include "platform/ui/ui.h"
#include "tools/scenes/scene_world.h"

using scene_checks::SceneWorld;

namespace {

std::string lines(const std::vector<std::string>& v) {
  std::string out;
  for (auto& s : v) out += "  " + s + "\n";
  return out;
}

}  // namespace

TEST(Scenes, TheCatalogHasTheMenuFirstAndTheLevelSecond) {
  SceneWorld s;
  std::vector<nw::SceneProblem> ps;
  ASSERT_TRUE(nw::SceneLoader::load_catalog(s.w, "scenes", ps));
  ASSERT_NE(s.w.scene_by_index(0), nullptr);
  ASSERT_NE(s.w.scene_by_index(1), nullptr);
  EXPECT_EQ(s.w.scene_by_index(0)->name, "Menu");
  EXPECT_EQ(s.w.scene_by_index(1)->name, "Scene1");
}

TEST(Scenes, EachSceneLoadsAndPlaysWithoutAComplaint) {
  for (const char* name : {"Menu", "Scene1"}) {
    SCOPED_TRACE(name);
    SceneWorld s;
    std::string problems;
    ASSERT_TRUE(s.load(name, &problems)) << problems;
    // Past the level's fade-in, when its controls appear, and past the first
    // waypoint picks and the advertising service's start.
    s.step(10.0);
    EXPECT_TRUE(s.complaints().empty()) << lines(s.complaints());
  }
}

TEST(Scenes, TheMenuLeadsIntoTheLevelAndTheLevelBackToTheMenu) {
  SceneWorld s;
  ASSERT_TRUE(s.load("Menu"));
  s.step(0.5);
  // Medium, as a player would choose it: the loading text shows, the level loads.
  nw::GameObject* medium = s.at("Canvas/DifficultyMenu/Buttons/Medium");
  ASSERT_NE(medium, nullptr);
  s.at("Canvas/DifficultyMenu")->set_active(true);
  medium->get_component<nw::Button>()->click();
  EXPECT_TRUE(s.at("Canvas/DifficultyMenu/LoadingText")->active_in_hierarchy());
  s.step(0.1);
  ASSERT_EQ(s.w.active_scene_index(), 1);
  // The flags' holder and the advertising start-up came along.
  EXPECT_NE(s.at("BetweenScenes"), nullptr);
  EXPECT_NE(s.at("AdManager"), nullptr);
  s.step(9.0);
  // Back to the menu through the options panel and the are-you-sure panel.
  s.at("Canvas/OptionButton")->get_component<nw::Button>()->click();
  ASSERT_TRUE(s.at("Canvas/OptionMenu")->active_in_hierarchy());
  s.at("Canvas/OptionMenu/BackToMenu")->get_component<nw::Button>()->click();
  ASSERT_TRUE(s.at("Canvas/AreYouSure")->active_in_hierarchy());
  s.at("Canvas/AreYouSure/Yes")->get_component<nw::Button>()->click();
  s.step(8.0);  // an advert may be shown first; the substitute closes it by itself
  EXPECT_EQ(s.w.active_scene_index(), 0);
  EXPECT_TRUE(s.complaints().empty()) << lines(s.complaints());
}
