/*
 * Loads scenes from JSON text and checks what they leave in the World: objects, component fields,
 * prefab overrides, references and asset lists. The fixture registers the script types and the
 * blob loader before any load, because scenes name scripts by string and asset lists need a loader
 * for their kind. Tests with bad input expect the load to return false, to leave the world as it
 * was, and to give problem texts that name the object and field at fault. The last tests cover
 * changes of scene and the catalog of build indices.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/core/recorder.h"
#include "tests/support/world_helpers.h"

using namespace nw;
using nw::test::Recorder;

namespace {

// Marks its own object to be kept as soon as it wakes, so the mark is in place before another
// scene can replace this one.
struct Survivor : Behaviour {
  NW_TYPE(Survivor, Behaviour)
  void awake() override { world().keep_across_loads(game_object()); }
};

struct Holder : Behaviour {
  NW_TYPE(Holder, Behaviour)
  Ref<Recorder> recorder;
  Ref<GameObject> hinge;
  RefList<GameObject> spots;
  float speed = 1.5f;
  Vec3 offset{0, 1, 0};
  Color tint{1, 0, 0, 1};
  std::string label = "x";
  void describe(Describe& d) override {
    d.field("recorder", recorder).field("hinge", hinge).field("spots", spots).field("speed", speed)
        .field("offset", offset).field("tint", tint).field("label", label);
  }
};

// A file asset of the simplest kind: its bytes.
struct Blob {
  // This must equal the kind string given to add_loader in the fixture, which ties the list's
  // element type to its loader.
  static const char* asset_kind() { return "blob"; }
  std::string bytes;
};

struct Sounds : Behaviour {
  NW_TYPE(Sounds, Behaviour)
  AssetList<Blob> clips;
  void describe(Describe& d) override { d.field("clips", clips); }
};

struct Scenes : ::testing::Test {
  World w;
  void SetUp() override {
    nw::test::trace().clear();
    w.types().add<Recorder>();
    w.types().add<Survivor>();
    w.types().add<Holder>();
    w.types().add<Sounds>();
    // Asset paths are relative to the working directory, so the tests have to start in the folder
    // that holds README.md and CMakeLists.txt.
    w.assets().set_root(".");
    w.assets().add_loader("blob", [](const std::string& path, std::string&) -> std::shared_ptr<void> {
      auto b = std::make_shared<Blob>();
      std::ifstream in(path);
      // Only the first line is kept, without its newline. A file that cannot be opened leaves
      // bytes empty, and a blob is still returned.
      std::getline(in, b->bytes);
      return b;
    });
  }
};

// Door1 takes its tag, layer, child and speed from the prefab, while its own Holder entry adds
// recorder and spots to that same component. The references come in three forms: a name such as
// "Player", an id such as "#s2", and "./Hinge", which starts from the object that holds the
// component.
const char* kGood = R"({
  "scene": "Fixture", "build_index": 3,
  "prefabs": { "Door": { "name": "Door", "tag": "doorClosed", "layer": "Ignore Raycast",
                         "children": [ { "name": "Hinge", "position": [0.5, 0, 0] } ],
                         "components": [ { "type": "Holder", "hinge": "./Hinge", "speed": 2 } ] } },
  "objects": [
    { "name": "Player", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0],
      "components": [ { "type": "Recorder", "label": "player" } ] },
    { "prefab": "Door", "name": "Door1", "position": [5, 0, 0],
      "components": [ { "type": "Holder", "recorder": "Player", "spots": ["Player", "#s2"] } ] },
    { "name": "Spot", "id": "s2", "active": false },
    { "name": "Keeper", "components": [ { "type": "Survivor" } ] }
  ] })";

TEST_F(Scenes, LoadsObjectsFieldsPrefabsAndReferences) {
  ASSERT_TRUE(nw::test::load_scene_text(w, kGood));
  EXPECT_EQ(w.active_scene_index(), 3);
  EXPECT_EQ(w.active_scene_name(), "Fixture");
  Ref<GameObject> player = w.find("Player");
  ASSERT_TRUE(player);
  EXPECT_EQ(player->tag(), "Player");
  EXPECT_NEAR(player->transform().position().z, 3.0f, 1e-6);
  EXPECT_NEAR(player->transform().forward().x, 1.0f, 1e-5);  // 90 degrees about y faces +x
  GameObject* door = w.find_any("Door1");
  ASSERT_TRUE(door);
  EXPECT_EQ(door->tag(), "doorClosed");
  EXPECT_EQ(door->layer(), kIgnoreRaycastLayer);
  auto h = door->get_component<Holder>();
  ASSERT_TRUE(h);
  EXPECT_EQ(h->speed, 2.0f);          // from the prefab
  EXPECT_EQ(h->offset, Vec3(0, 1, 0));  // the script's own default
  EXPECT_EQ(h->recorder.get(), player->get_component<Recorder>().get());
  ASSERT_TRUE(h->hinge);
  EXPECT_EQ(h->hinge->name(), "Hinge");
  // The world x is the door's 5 plus the hinge's local 0.5, which shows that the child follows its
  // parent's placement.
  EXPECT_NEAR(h->hinge->transform().position().x, 5.5f, 1e-5);
  ASSERT_EQ(h->spots.size(), 2u);
  EXPECT_EQ(h->spots[1]->name(), "Spot");
  EXPECT_FALSE(w.find("Spot"));  // inactive
}

TEST_F(Scenes, EveryProblemIsReportedAndNothingIsCreated) {
  // One load has to collect seven problems: one in A, four in B and two in C. Stopping at the
  // first would fail the search below.
  const char* bad = R"({
    "scene": "Broken",
    "objects": [
      { "name": "A", "components": [ { "type": "NoSuchScript" } ] },
      { "name": "B", "components": [ { "type": "Holder", "speed": "fast", "nope": 1, "hinge": "Missing/Path",
                                       "recorder": "B" } ] },
      { "name": "C", "layer": "Nonexistent", "position": [1, 2] }
    ] })";
  std::string problems;
  size_t before = w.object_count();
  EXPECT_FALSE(nw::test::load_scene_text(w, bad, &problems));
  EXPECT_EQ(w.object_count(), before);
  for (const char* expected : {"A: NoSuchScript: unknown script", "B: Holder.speed: expected number",
                               "B: Holder.nope: unknown field", "B: Holder.hinge: dangling reference \"Missing/Path\"",
                               "B: Holder.recorder: reference \"B\" has no Recorder component", "C: layer: unknown layer",
                               "C: position: expected [x, y, z]"})
    EXPECT_NE(problems.find(expected), std::string::npos) << "missing: " << expected << "\nin:\n" << problems;
}

TEST_F(Scenes, AssetListsAreLoadedAndEveryMissingFileReported) {
  ASSERT_TRUE(nw::test::load_scene_text(w, R"({"scene":"A","objects":[{"name":"Feet","components":[
      {"type":"Sounds","clips":["README.md","CMakeLists.txt"]}]}]})"));
  auto s = w.find("Feet")->get_component<Sounds>();
  ASSERT_EQ(s->clips.size(), 2u);
  EXPECT_EQ(s->clips[0]->bytes, "# Nightwood");
  std::string problems;
  // The index in a message is the position in the list: 1 is the absent file and 2 is the number,
  // which is no path. Both must be reported, so checking goes on after the first bad entry.
  EXPECT_FALSE(nw::test::load_scene_text(w, R"({"scene":"B","objects":[{"name":"Feet","components":[
      {"type":"Sounds","clips":["README.md","no/such.ogg", 3]}]}]})", &problems));
  EXPECT_NE(problems.find("Feet: Sounds.clips[1]: missing asset file"), std::string::npos) << problems;
  EXPECT_NE(problems.find("Feet: Sounds.clips[2]: expected an asset path"), std::string::npos) << problems;
}

TEST_F(Scenes, BrokenJsonNamesTheFile) {
  std::string problems;
  // The text ends inside the objects array, so parsing fails before any object can be looked at.
  EXPECT_FALSE(nw::test::load_scene_text(w, "{ \"scene\": \"X\", \"objects\": [ ", &problems));
  EXPECT_NE(problems.find("not valid JSON"), std::string::npos);
  EXPECT_NE(problems.find(".json"), std::string::npos);
}

TEST_F(Scenes, AFailedLoadKeepsTheCurrentScene) {
  ASSERT_TRUE(nw::test::load_scene_text(w, kGood));
  size_t count = w.object_count();
  std::string problems;
  // The unknown script has to be found before the old scene is dropped, or the count and the name
  // below would change.
  EXPECT_FALSE(nw::test::load_scene_text(w, R"({"scene":"Bad","objects":[{"name":"X","components":[{"type":"Nope"}]}]})", &problems));
  EXPECT_EQ(w.object_count(), count);
  EXPECT_EQ(w.active_scene_name(), "Fixture");
}

TEST_F(Scenes, SurvivorsOutliveLoadsAndLoadsWaitForTheEndOfTheFrame) {
  ASSERT_TRUE(nw::test::load_scene_text(w, kGood));
  ASSERT_TRUE(nw::test::load_scene_text(w, R"({"scene":"Second","build_index":4,"objects":[{"name":"Only"}]})"));
  EXPECT_TRUE(w.find("Keeper"));
  EXPECT_FALSE(w.find("Player"));
  EXPECT_TRUE(w.find("Only"));

  // A load asked for during a frame happens after it.
  static bool still_here = false;
  // The script sits on an object of the outgoing scene, so the load it asks for also removes it
  // and it asks only once. The flag it sets is static because a local class cannot use the
  // automatic variables of the enclosing function.
  struct Loader : Behaviour {
    NW_TYPE(Loader, Behaviour)
    void update() override {
      world().load_scene("Fixture");
      still_here = static_cast<bool>(world().find("Only"));
    }
  };
  w.find("Only")->add_component<Loader>();
  int loaded = 0;
  // The hook adds 1 only for Fixture, so loading that scene twice would show as 2. It holds a
  // reference to a local, so no scene may load after the test body returns.
  w.add_scene_loaded_hook([&](World&, const SceneEntry& e) { loaded += e.name == "Fixture"; });
  w.frame(0.02f);
  EXPECT_TRUE(still_here);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(w.find("Player"));
  EXPECT_FALSE(w.find("Only"));
  // Loading the survivor's scene again brings a second one; the game's own scripts decide what to do with it.
  int keepers = 0;
  for (GameObject* o : w.objects()) keepers += o->name() == "Keeper";
  EXPECT_EQ(keepers, 2);
}

TEST_F(Scenes, CatalogRejectsDuplicateBuildIndices) {
  auto dir = std::filesystem::temp_directory_path() / ("nw_catalog_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of the statement, so each file is complete on disk
  // before the catalog is read.
  auto write = [&](const char* name, const char* text) { std::ofstream(dir / name) << text; };
  write("a.json", R"({"scene":"A","build_index":0,"objects":[]})");
  write("b.json", R"({"scene":"B","build_index":0,"objects":[]})");
  write("c.json", R"({"scene":"C","build_index":1,"objects":[]})");
  std::vector<SceneProblem> problems;
  EXPECT_FALSE(SceneLoader::load_catalog(w, dir.string(), problems));
  // Two scenes claim index 0, which makes one problem rather than one for each file. The call
  // returns false, yet the unaffected scene C is still registered.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].to_string().find("duplicate build index 0"), std::string::npos);
  EXPECT_TRUE(w.scene_by_name("C"));
  std::filesystem::remove_all(dir);
}

}  // namespace
