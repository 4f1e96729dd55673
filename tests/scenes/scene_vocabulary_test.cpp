// Every object name, tag, clip and reference that the scripts look up is in
// the scene that carries the script; and a scene edited so that one of them
// breaks is caught, with the path of the object at fault.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tools/scenes/scene_checks.h"
#include "tools/scenes/scene_copy.h"

using namespace scene_checks;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// One indented line per failure, for the message of a failed expectation; an empty list gives an
// empty string.
std::string lines(const std::vector<std::string>& v) {
  std::string out;
  for (auto& s : v) out += "  " + s + "\n";
  return out;
}

// A fragment is enough to match, so expected texts can leave out the variable end of a message.
bool mentions(const std::vector<std::string>& v, const std::string& text) {
  for (auto& s : v)
    if (s.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace

TEST(LevelScene, EveryNameTagClipAndReferenceTheScriptsUseIsThere) {
  SceneWorld s;
  ASSERT_TRUE(s.load("Scene1"));
  // The check returns one message per broken lookup, so an empty list is a pass and a failure
  // prints them all at once.
  auto f = level_vocabulary_failures(s);
  EXPECT_THAT(f, IsEmpty()) << lines(f);
}

TEST(LevelScene, NoScriptIsLeftWithAnEmptyReference) {
  SceneWorld s;
  ASSERT_TRUE(s.load("Scene1"));
  auto f = empty_reference_failures(s);
  EXPECT_THAT(f, IsEmpty()) << lines(f);
}

TEST(MenuScene, EveryButtonScriptFindsItsPanelsAndTheClickSound) {
  SceneWorld s;
  ASSERT_TRUE(s.load("Menu"));
  auto f = menu_vocabulary_failures(s);
  EXPECT_THAT(f, IsEmpty()) << lines(f);
  auto e = empty_reference_failures(s);
  EXPECT_THAT(e, IsEmpty()) << lines(e);
}

// One edit to a copy of the level, and the failure each check must report.
struct BrokenCopy {
  const char* what;
  // Changes the copy's JSON in memory; the test writes it to a file afterwards and loads that.
  std::function<void(SceneCopy&)> edit;
  const char* expected;  // part of a failure message (or of a load problem)
};

// The parameter is an index into broken_copies(), so a failing test's number tells which entry to
// look at.
class BrokenLevel : public ::testing::TestWithParam<int> {};

// Built on the first call and kept for the whole run, so references to its entries stay valid.
const std::vector<BrokenCopy>& broken_copies() {
  // Each edit breaks one thing, and the expected text names the place and the fault. Renaming
  // Nav12 to "Nav 12" shows that names must match exactly, down to a space; the layer set as
  // "Default" is reported by its number, 0.
  static const std::vector<BrokenCopy> cases = {
      {"a reference to an object that is not there",
       [](SceneCopy& c) { c.component("GameController", "WhenScenStarts")["mom"] = "Maniacs"; },
       "GameController: WhenScenStarts.mom: dangling reference \"Maniacs\""},
      {"a reference to an object without the script it must carry",
       [](SceneCopy& c) { c.component("Player", "OpenDoor")["keyCountHolder"] = "Canvas/Hints"; },
       "Player: OpenDoor.keyCountHolder points at Canvas/Hints, which has no CountKeys"},
      {"a door without its opening clip",
       [](SceneCopy& c) { c.component("Farmhouse/FrontDoorFrame/FrontDoor", "Animation")["clips"] = "assets/anim/oh_door.json"; },
       "Farmhouse/FrontDoorFrame/FrontDoor: tagged \"doorClosed\" but its clips"},
      {"a reference left empty",
       [](SceneCopy& c) { c.component("Player", "OpenDoor").erase("soundholder"); },
       "Player: OpenDoor.soundholder is empty"},
      {"a waypoint renamed",
       [](SceneCopy& c) { c.object("Waypoints/Nav12")["name"] = "Nav 12"; },
       "Nav12: no shown object has this name"},
      {"a device volume on the layer taps hit",
       [](SceneCopy& c) { c.object("Triggers/GeneratorVolume")["layer"] = "Default"; },
       "Triggers/GeneratorVolume: a trigger volume on layer 0 would catch taps"},
  };
  return cases;
}

TEST_P(BrokenLevel, IsCaughtWithThePathOfTheObjectAtFault) {
  const BrokenCopy& b = broken_copies()[static_cast<size_t>(GetParam())];
  SCOPED_TRACE(b.what);
  SceneCopy copy("scenes/Scene1.json");
  b.edit(copy);
  std::string file = copy.write();
  SceneWorld s;
  std::string problems;
  std::vector<std::string> all;
  // Some edits may already be refused by the loader. Its problem text then stands in for the
  // checks' failures, since there is no loaded scene to run them on.
  if (!s.load_file(file, &problems)) {
    all.push_back(problems);
  } else {
    // Both checks feed one list, so a case need not say which of them should catch it. Other
    // failures caused by the same edit do no harm, as only the expected one is searched for.
    for (auto& f : level_vocabulary_failures(s)) all.push_back(f);
    for (auto& f : empty_reference_failures(s)) all.push_back(f);
  }
  EXPECT_TRUE(mentions(all, b.expected)) << "expected a failure with \"" << b.expected << "\", got:\n" << lines(all);
}

// Range leaves out its end, so this runs indices 0 to 5 for the six entries above. Raise the bound
// with each added case, or the new one never runs; a bound beyond the list would index past its
// end.
INSTANTIATE_TEST_SUITE_P(Edits, BrokenLevel, ::testing::Range(0, 6));
