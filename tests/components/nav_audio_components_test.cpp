/*
 * Runs navigation agents and audio sources as components of a whole `World`, moved on by simulated
 * frames. The fixture registers the component types and the audio loader first, since the scene
 * text names components by type and the audio test loads a clip through the world's assets. Agents
 * come from a small JSON scene with a wall across their way; the audio test uses a real sound file
 * and compares the device's voice count before and after. Paths are relative, so the working
 * directory must hold `assets/sounds`.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/components.h"
#include "platform/nav/components.h"
#include "platform/physics/components.h"
#include "tests/support/world_helpers.h"

using namespace nw;

namespace {

struct Components : ::testing::Test {
  World w;
  void SetUp() override {
    register_scene_types(w.types());
    register_physics_types(w.types());
    register_nav_types(w.types());
    register_audio_types(w.types());
    add_audio_loader(w.assets());
    w.assets().set_root(".");
  }
};

// The floor's top lies at y = 0. The wall reaches from x = -5 to 5 at z = 0, squarely between the
// agent at z = -5 and the first test's goal at z = 5.
const char* kFloorWithWall = R"({
  "scene": "NavFixture", "objects": [
    { "name": "Floor", "position": [0, -0.5, 0], "components": [ { "type": "BoxCollider", "size": [30, 1, 30] } ] },
    { "name": "Wall", "position": [0, 1, 0], "components": [ { "type": "BoxCollider", "size": [10, 2, 0.4] } ] },
    { "name": "Maniac", "position": [0, 0, -5], "components": [ { "type": "NavMeshAgent", "speed": 3, "stopping_distance": 1.8 } ] }
  ] })";

TEST_F(Components, AnAgentWalksAroundAWallAndStopsAtItsStoppingDistance) {
  ASSERT_TRUE(nw::test::load_scene_text(w, kFloorWithWall));
  auto agent = w.find("Maniac")->get_component<NavMeshAgent>();
  ASSERT_TRUE(agent);
  ASSERT_TRUE(agent->set_destination({0, 0, 5}));
  float min_abs_x_at_wall = 100;
  // Twelve seconds of frames. The way round the wall is roughly 14 units, under five seconds at
  // speed 3, so the agent has time to arrive and come to rest.
  for (int i = 0; i < 600; ++i) {
    w.frame(0.02f);
    Vec3 p = agent->transform().position();
    // Keeps the smallest sideways distance seen while level with the wall. A frame moves the agent
    // about 0.06 units, so it can't jump over this band, which is 0.6 deep.
    if (std::fabs(p.z) < 0.3f) min_abs_x_at_wall = std::min(min_abs_x_at_wall, std::fabs(p.x));
  }
  Vec3 p = agent->transform().position();
  EXPECT_GT(min_abs_x_at_wall, 4.9f);  // went round the end of the wall
  EXPECT_NEAR(distance(p, {0, p.y, 5}), 1.8f, 0.15f);
  EXPECT_LT(agent->velocity().length(), 0.05f);
}

TEST_F(Components, AnAgentShownElsewhereContinuesFromThere) {
  ASSERT_TRUE(nw::test::load_scene_text(w, kFloorWithWall));
  GameObject& m = *w.find("Maniac");
  auto agent = m.get_component<NavMeshAgent>();
  m.set_active(false);
  // Moved while hidden: on being shown again the agent must take up the new place, not return to
  // where it was last active.
  m.transform().set_position({8, 0, 8});
  m.set_active(true);
  EXPECT_NEAR(m.transform().position().x, 8, 0.05f);
  agent->set_destination({-8, 0, 8});
  nw::test::step(w, 8);
  // The goal is at x = -8 and is approached from the right, so the agent halts 1.8 short of it, at
  // -6.2.
  EXPECT_NEAR(m.transform().position().x, -8 + 1.8f, 0.2f);
  EXPECT_NEAR(m.transform().position().z, 8, 0.2f);
}

TEST_F(Components, SourcesClampVolumeAndPointSoundsCleanUp) {
  std::string sound;
  for (auto& e : std::filesystem::directory_iterator("assets/sounds"))
    if (e.path().extension() == ".ogg") { sound = e.path().string(); break; }
  ASSERT_FALSE(sound.empty());
  GameObject& o = w.create("Radio");
  auto& src = o.add_component<AudioSource>();
  std::string err;
  Asset<AudioClip> clip;
  clip.set(std::static_pointer_cast<AudioClip>(w.assets().load("audio", sound, err)), sound);
  ASSERT_TRUE(clip) << err;
  src.set_clip(clip);
  src.set_volume(1.3f);
  EXPECT_EQ(src.volume(), 1.0f);
  src.set_volume(-0.2f);
  EXPECT_EQ(src.volume(), 0.0f);
  src.play();
  EXPECT_TRUE(src.is_playing());
  // Taken after `play`, so whatever the source itself uses is already counted and the point sound
  // accounts for the difference of one.
  size_t voices = sound::device(w).voice_count();
  sound::play_clip_at_point(w, clip, {1, 2, 3}, 0.5f);
  EXPECT_EQ(sound::device(w).voice_count(), voices + 1);
  nw::test::step(w, clip->length() + 0.5);
  EXPECT_EQ(sound::device(w).voice_count(), voices);  // the point sound removed itself
  EXPECT_FALSE(src.is_playing());
  sound::set_listener_paused(w, true);
  src.play();
  nw::test::step(w, clip->length() + 0.5);
  EXPECT_TRUE(src.is_playing());  // held where it is while the listener is paused
  sound::set_listener_paused(w, false);
  // A full clip length is needed again, because the paused time must not have moved the sound on.
  nw::test::step(w, clip->length() + 0.5);
  EXPECT_FALSE(src.is_playing());
}

}  // namespace
