// The ambience triggers, entered by the walking player.
#include <gtest/gtest.h>

#include "audio/FadeNightSound.h"
#include "audio/TriggerNightSoundHigh.h"
#include "audio/TriggerNightSoundLow.h"
#include "audio/triggerForestSound.h"
#include "tests/sound/sound_kit.h"

namespace {

struct Triggers : ::testing::Test {
  nw::World w;
  kit::Walker p;
  void SetUp() override {
    kit::prepare(w);
    kit::ground(w, "Terrain", {0, 0, 0}, {200, 1, 200});
    nw::GameObject& c = kit::canvas(w);
    p = kit::walker(w, {0, 0.05f, 0}, kit::joystick(w, c));
    // Lets the walker settle on the ground before a test moves it.
    nw::test::step(w, 0.2);
  }
  nw::GameObject& volume(const char* name, nw::Vec3 at) {
    nw::GameObject& t = w.create(name);
    t.set_layer(2);  // "Ignore Raycast", as the game's trigger volumes are
    t.transform().set_position(at);
    auto& box = t.add_component<nw::BoxCollider>();
    // Two deep along z, so a volume placed at 10 spans 9 to 11, and the tests' stops at 0, 10 and
    // 20 are well clear of the edges.
    box.size = {6, 4, 2};
    box.is_trigger = true;
    return t;
  }
  void place(float z) {
    p.player->transform().set_position({0, 0.05f, z});
    // The jump needs frames after it for the overlap to be noticed; five run here.
    nw::test::step(w, 0.1);
  }
  void run(double seconds) { nw::test::step(w, seconds); }
};

TEST_F(Triggers, NightTriggersAskTheAmbienceUpOrDownForThePlayerOnly) {
  nw::AudioSource& s = soundkit::source_object(w, "NightSound", "assets/sounds/night_ambience.ogg", 0.4f);
  auto& night = s.game_object().add_component<FadeNightSound>();
  volume("TriggerLow", {0, 1, 10}).add_component<TriggerNightSoundLow>().nightSoundHolder = s.game_object();
  volume("TriggerHigh", {0, 1, 20}).add_component<TriggerNightSoundHigh>().nightSoundHolder = s.game_object();
  run(0.1);
  ASSERT_FALSE(night.gameStart);

  p.player->set_tag("Untagged");
  place(10);
  EXPECT_FALSE(night.soundLow);
  // Leaving first makes the next placement a fresh entry, now with the right tag.
  place(0);
  p.player->set_tag("Player");
  place(10);
  EXPECT_TRUE(night.soundLow);
  run(1.0);
  EXPECT_FLOAT_EQ(s.volume(), 0.15f);
  place(20);
  run(1.0);
  EXPECT_FLOAT_EQ(s.volume(), 0.4f);
}

TEST_F(Triggers, ForestSoundHidesThirtySecondsAfterTheFirstEntry) {
  nw::GameObject& forest = w.create("ForestSound");
  forest.set_active(false);
  volume("ForestTrigger", {0, 1, 10}).add_component<triggerForestSound>().soundHolder = forest;
  place(10);
  // Taken after place() has run its 0.1 s, so the timer may have started up to 0.1 s earlier; the
  // checks at 29.8 and 30.2 leave room for that.
  const double entered = w.time().time();
  EXPECT_TRUE(forest.active_self());
  place(0);
  run(10.0);
  place(10);  // in again, 10 s later
  place(0);
  auto at = [&](double t) { run(entered + t - w.time().time()); };
  at(29.8);
  EXPECT_TRUE(forest.active_self());
  // Hidden by the first timer although the player came in again about 10 s after the first entry:
  // entering again does not extend the time.
  at(30.2);
  EXPECT_FALSE(forest.active_self());
  at(45);
  EXPECT_FALSE(forest.active_self());  // the second timer hides it again, nothing more
}

}  // namespace
