// The player's health in the level fixture: blows and drains with their
// overlays, regeneration after a quiet spell, the music switch, the forced
// look, and the death sequence with its timings.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/FadeHuntMusic.h"
#include "audio/PlayMusic.h"
#include "game/BetweenScenesValues.h"
#include "platform/ads/ads_service.h"
#include "player/PlayerHealth.h"
#include "tests/player/scene_kit.h"

namespace {

// Plays the ghost's part: each frame either drains the player or lets him recover.
class GhostProbe : public nw::Behaviour {
  NW_TYPE(GhostProbe, nw::Behaviour)
 public:
  PlayerHealth* health = nullptr;
  bool draining = false;
  bool pulling = false;
  void update() override {
    if (draining) health->HealthDecreaseBlood();
    else health->HealthIncreaseBlood();
    if (pulling) health->faceGhost();
  }
};

struct Health : ::testing::Test {
  nw::World w;
  PlayerHealth* ph = nullptr;
  GhostProbe* ghost = nullptr;
  nw::Image* blood = nullptr;
  nw::Image* riven = nullptr;

  void SetUp() override {
    kit::prepare(w);
    kit::clear_difficulty();
  }
  // Loads the level; `tune` runs before anything has started.
  template <class F>
  void start_level(F tune) {
    ASSERT_TRUE(kit::load_level(w));
    ph = w.find("Player")->get_component<PlayerHealth>().get();
    blood = w.find("Canvas/Blood")->get_component<nw::Image>().get();
    riven = w.find("Canvas/Riven")->get_component<nw::Image>().get();
    ghost = &w.create("GhostProbe").add_component<GhostProbe>();
    ghost->health = ph;
    tune();
    w.frame(0.02f);
  }
  void start_level() {
    start_level([] {});
  }
  void run(double seconds) { nw::test::step(w, seconds); }
  nw::AudioSource& source(const char* holder) { return *w.find(holder)->get_component<nw::AudioSource>(); }
  float black_end() { return w.find("Canvas/BlackEnd")->get_component<nw::Image>()->shown_alpha(); }
  bool shown(const char* path) { return w.find_any(path)->active_self(); }
  // Each ShowAd asks the service whether an advert is ready.
  size_t exits() { return nw::ads(w).calls_of("is_ready").size(); }
  bool in_menu() { return w.active_scene_name() == "Menu"; }
};

TEST_F(Health, BlowAtEasyTakesTenAndShowsBothOverlaysAtATenth) {
  BetweenScenesValues::difficultyEasy = true;
  start_level([&] { ph->healthDecayRateBlood = 10; });
  auto& device = nw::sound::device(w);
  size_t voices = device.voice_count();
  ph->momHitPlayer();
  EXPECT_EQ(device.voice_count(), voices + 1);  // the hit sound, at the player
  EXPECT_FLOAT_EQ(ph->health, 90);
  EXPECT_TRUE(riven->enabled());
  EXPECT_NEAR(riven->color.a, 0.1f, 1e-5);
  w.frame(0.02f);
  EXPECT_NEAR(blood->color.a, 0.1f, 1e-5);
  // The scratch holds for 0.2 s, then its own health climbs back at the drain rate.
  run(0.16);
  EXPECT_FALSE(ph->playerRivenFade);
  EXPECT_NEAR(riven->color.a, 0.1f, 1e-5);
  run(0.06);
  EXPECT_TRUE(ph->playerRivenFade);
  run(0.5);  // 0.52 s into the fade
  EXPECT_NEAR(riven->color.a, 1 - (90 + 10 * 0.52f) / 100, 0.002f);
  EXPECT_FLOAT_EQ(ph->health, 90);  // the scratch fading back is not healing
  run(0.6);
  EXPECT_FALSE(ph->playerRivenFade);
  EXPECT_FALSE(riven->enabled());
  EXPECT_FLOAT_EQ(ph->Tempohealth, 100);
  EXPECT_EQ(w.missing_reference_count(), 0);
}

TEST_F(Health, DrainThenQuietSpellThenRegenerationToFull) {
  start_level([&] { ph->healthDecayRateBlood = 30; });
  ghost->draining = true;
  run(2.0);
  ghost->draining = false;
  EXPECT_NEAR(ph->health, 40, 0.61f);  // one frame of drain either way
  w.frame(0.02f);
  EXPECT_NEAR(blood->color.a, 0.6f, 0.007f);
  EXPECT_NEAR(source("ScreenSound").volume(), 0.4f, 0.005f);  // the drain sound rose with it

  float after_drain = ph->health;
  run(4.9);  // the quiet spell of 5 s
  EXPECT_FLOAT_EQ(ph->health, after_drain);
  EXPECT_LT(source("ScreenSound").volume(), 0.01f);  // and faded away again
  run(0.2 + 7.5);
  EXPECT_NEAR(ph->health, after_drain + 4 * 7.6f, 0.2f);
  EXPECT_NEAR(blood->color.a, 1 - ph->health / 100, 1e-4);
  run(8.0);
  EXPECT_FLOAT_EQ(ph->health, 100);
  EXPECT_TRUE(ph->healthFull);
  EXPECT_FALSE(ph->playerHealthBack);
  EXPECT_EQ(blood->color.a, 0.0f);
  EXPECT_EQ(w.missing_reference_count(), 0);
}

TEST_F(Health, AnyDamageRestartsTheQuietSpell) {
  start_level([&] { ph->healthDecayRateBlood = 30; });
  ghost->draining = true;
  run(1.0);
  ghost->draining = false;
  run(6.0);  // regenerating by now
  float climbing = ph->health;
  EXPECT_GT(climbing, 70.5f);
  ph->momHitPlayer();
  float hit = ph->health;
  EXPECT_FLOAT_EQ(hit, climbing - 7);
  run(4.9);
  EXPECT_FLOAT_EQ(ph->health, hit);
  run(1.0);
  EXPECT_GT(ph->health, hit + 3);
}

TEST_F(Health, FullHealthIgnoresRecoveryCalls) {
  start_level([&] { source("ScreenSound").set_volume(0.5f); });
  run(1.0);  // the ghost probe calls the recovery step every frame
  EXPECT_TRUE(ph->healthFull);
  EXPECT_FLOAT_EQ(source("ScreenSound").volume(), 0.5f);
}

TEST_F(Health, ManiacFlagMakesEveryFrameARecoveryStep) {
  start_level([&] {
    source("ScreenSound").set_volume(0.5f);
    ph->health = ph->Tempohealth = 80;  // not full: recovery steps act
    nw::Component* follow = w.find("Mom")->get_component(*w.types().find("AIfollow"));
    ASSERT_TRUE(follow);
    ASSERT_TRUE(nw::set_component_field(*follow, "vethraActive", true, nullptr));
    ghost->set_enabled(false);  // only the maniac's flag calls for recovery here
  });
  run(1.0);
  EXPECT_NEAR(source("ScreenSound").volume(), 0.3f, 0.005f);
}

TEST_F(Health, ChaseMusicTakesOverWhileHuntedAndGivesBackAfterwards) {
  start_level();
  ph->momHuntingPlayer = true;
  run(1.0);
  EXPECT_TRUE(source("HuntMusic").is_playing());
  EXPECT_NEAR(source("HuntMusic").volume(), 0.2f, 0.005f);
  EXPECT_NEAR(source("InGameMusic").volume(), 0.3f, 0.005f);
  ph->momHuntingPlayer = false;
  run(0.9);
  EXPECT_FALSE(source("HuntMusic").is_playing());  // below 0.05: stopped
  EXPECT_NEAR(source("InGameMusic").volume(), 0.48f, 0.005f);
  // A won game leaves the music alone.
  ph->playerWon = true;
  ph->momHuntingPlayer = true;
  float normal = source("InGameMusic").volume();
  run(1.0);
  EXPECT_FLOAT_EQ(source("InGameMusic").volume(), normal);
  EXPECT_FALSE(source("HuntMusic").is_playing());
}

TEST_F(Health, DrainRateOfZeroAtStartUpLeavesNoInfinity) {
  start_level([&] { ph->healthDecayRateBlood = 0; });
  EXPECT_TRUE(std::isfinite(ph->decayModifier));
  EXPECT_EQ(ph->startingHealth, 100);
  nw::World w2;
  kit::prepare(w2);
  ASSERT_TRUE(kit::load_level(w2));
  auto* other = w2.find("Player")->get_component<PlayerHealth>().get();
  other->healthDecayRateBlood = 20;
  w2.frame(0.02f);
  EXPECT_FLOAT_EQ(other->decayModifier, 5);
}

TEST_F(Health, ForcedLookPullsForHalfASecondThenFreezesForTwo) {
  start_level();
  nw::Transform& body = w.find("Player")->transform();
  auto yaw = [&] { return body.euler_angles().y; };
  ghost->pulling = true;  // "LookAt" is due right (+x) of the player
  run(0.4);
  EXPECT_NEAR(yaw(), 90, 1.0f);
  run(0.2);
  EXPECT_TRUE(ph->seeVethraFreeze);
  body.set_euler_angles({0, 0, 0});
  run(1.8);  // 2.4 s after the first pull: still frozen
  EXPECT_NEAR(yaw(), 0, 1e-3);
  run(0.4);  // free again from 2.5 s: pulled round once more
  EXPECT_NEAR(yaw(), 90, 1.0f);
}

TEST_F(Health, DeathRunsOnceWithTheBlackAtTwoTheTextAtFourAndTheExitAtNine) {
  start_level([&] {
    ph->health = 5;
    ph->Tempohealth = 5;
    ph->Mom_Damage = 10;
    ph->healthBackTid = 10;  // no regeneration before the level is left
  });
  ph->momHitPlayer();
  EXPECT_FLOAT_EQ(ph->health, -5);
  EXPECT_FALSE(ph->playerIsDead);
  w.frame(0.02f);
  const double died = w.time().time();
  EXPECT_TRUE(ph->deadPlayer);
  EXPECT_TRUE(ph->playerIsDead);
  EXPECT_FLOAT_EQ(ph->health, 0);
  nw::GameObject& player = *w.find_any("Player");
  EXPECT_EQ(player.tag(), "Untagged");
  EXPECT_FALSE(player.get_component<nw::CharacterController>()->enabled());
  auto& walker = *player.get_component<FPSControllerNEW>();
  EXPECT_TRUE(walker.playerDead);
  EXPECT_EQ(walker.forwardSpeed + walker.backwardSpeed + walker.sidestepSpeed, 0.0f);
  EXPECT_FALSE(w.find_any("Player/Main Camera")->get_component<CameraFollowExample>()->enabled());
  auto& body = *w.find_any("Player/Main Camera")->get_component<nw::Animation>();
  EXPECT_TRUE(body.is_playing("PlayerDie"));
  EXPECT_FLOAT_EQ(body.state("PlayerDie").speed, 0.8f);
  EXPECT_TRUE(w.find_any("Mom")->get_component<nw::Animation>()->is_playing("idle"));
  for (const char* hidden : {"Mom/MomHand", "Canvas/Joystick", "Canvas/Swipe", "Canvas/MapButton", "Canvas/OptionButton"})
    EXPECT_FALSE(shown(hidden)) << hidden;

  // Later blows start nothing more.
  ph->momHitPlayer();
  auto at = [&](double t) { run(died + t - w.time().time()); };
  at(1.95);
  EXPECT_NEAR(black_end(), 0.0f, 1e-5);
  at(2.55);  // the fade's first step lands in the frame the wait ends
  EXPECT_NEAR(black_end(), 0.56f, 0.03f);
  at(3.95);
  EXPECT_NEAR(black_end(), 1.0f, 1e-5);
  EXPECT_FALSE(shown("Canvas/GameOver"));
  at(4.05);
  EXPECT_TRUE(shown("Canvas/GameOver"));
  EXPECT_FLOAT_EQ(ph->health, -10);  // the later blow landed, but started nothing more
  at(8.95);
  EXPECT_EQ(exits(), 0u);
  EXPECT_FALSE(in_menu());
  at(9.01);
  EXPECT_EQ(exits(), 1u);
  w.frame(0.02f);  // the load takes effect after the frame that asked for it
  EXPECT_TRUE(in_menu());
}

TEST_F(Health, DeathSequenceHoldsWhileTheGameIsPaused) {
  start_level([&] { ph->health = ph->Tempohealth = 1; });
  ph->momHitPlayer();
  w.frame(0.02f);
  run(3.0);
  EXPECT_FALSE(shown("Canvas/GameOver"));
  w.time().set_scale(0);
  run(20.0);
  EXPECT_FALSE(shown("Canvas/GameOver"));
  EXPECT_EQ(exits(), 0u);
  w.time().set_scale(1);
  run(1.1);
  EXPECT_TRUE(shown("Canvas/GameOver"));
  run(5.0);
  EXPECT_TRUE(in_menu());
}

TEST_F(Health, ForcedLookDoesNothingOnceDead) {
  start_level([&] { ph->health = ph->Tempohealth = 1; });
  ph->momHitPlayer();
  w.frame(0.02f);
  nw::Transform& body = w.find_any("Player")->transform();
  ghost->pulling = true;
  run(1.0);
  EXPECT_NEAR(body.euler_angles().y, 0, 1e-3);
}

}  // namespace
