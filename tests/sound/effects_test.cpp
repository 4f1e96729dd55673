// The effect players, the global sound pause and the water's texture scroll.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/StopAllSound.h"
#include "audio/WaterMovement.h"
#include "audio/soundEffects.h"
#include "audio/soundEffectsMenu.h"
#include "tests/sound/sound_kit.h"

namespace {

// Offsets wrap at 1: 0.9999 and 0 are the same place on the texture.
void Vec2Near(nw::Vec2 got, nw::Vec2 want, double t) {
  // Takes the shorter way round the texture: 0.99995 against 0 gives d = 0.99995 and 1 - d =
  // 0.00005, inside the 1e-4 limit. Both offsets must lie within 1 of each other, or 1 - d turns
  // negative.
  auto wrapped = [](float a, float b) {
    float d = std::fabs(a - b);
    return std::min(d, 1.0f - d);
  };
  EXPECT_LT(wrapped(got.x, want.x), 1e-4f) << "t = " << t << ": x " << got.x << " want " << want.x;
  EXPECT_LT(wrapped(got.y, want.y), 1e-4f) << "t = " << t << ": y " << got.y << " want " << want.y;
}

struct Effects : ::testing::Test {
  nw::World w;
  void SetUp() override { kit::prepare(w); }
};

TEST_F(Effects, EveryLevelEffectIsAOneShotAtTheObjectThatOverlapsTheLast) {
  nw::GameObject& o = w.create("SoundEffects");
  o.transform().set_position({3, 1, -2});
  auto& fx = o.add_component<soundEffects>();
  auto sting = kit::clip(w, "assets/sounds/scary_sting.ogg");
  for (auto* c : {&fx.knappSkivspelare, &fx.clickMapOpen, &fx.clickMapClose, &fx.boxMove, &fx.lockedBox, &fx.boxBreak,
                  &fx.lockBoxOpen, &fx.kistaOpen, &fx.soundScary})
    *c = sting;
  w.frame(0.02f);
  auto& device = nw::sound::device(w);
  // The baseline is taken after the first frame, so voices opened at start-up don't count as
  // effects.
  size_t voices = device.voice_count();
  const char* ops[] = {"skivspelarknapp", "mapOpen", "mapClose", "moveBox", "boxLocked",
                       "breakBox", "openLockBox", "openKista", "scarySound"};
  // No frame runs between the calls, so nine extra voices mean that no effect cut off an earlier
  // one.
  for (const char* op : ops) ASSERT_TRUE(w.call_operation(fx, op)) << op;
  EXPECT_EQ(device.voice_count(), voices + 9);
  // They finish by themselves.
  nw::test::step(w, sting->length() + 0.5);
  EXPECT_EQ(device.voice_count(), voices);
}

TEST_F(Effects, MissingEffectClipPlaysNothing) {
  auto& fx = w.create("SoundEffects").add_component<soundEffects>();
  w.frame(0.02f);
  size_t voices = nw::sound::device(w).voice_count();
  fx.openKista();
  EXPECT_EQ(nw::sound::device(w).voice_count(), voices);
}

// Two clicks with no frame between must both sound on the source's own voice. Emptying the clip
// then makes the third click add nothing: the count stays at 2, and the log names both the object
// and the empty field.
TEST_F(Effects, MenuClickPlaysOverItselfAndWarnsWithoutAClip) {
  nw::AudioSource& s = soundkit::source_object(w, "MenuSounds", "assets/sounds/music_drone.ogg", 1);
  auto& menu = s.game_object().add_component<soundEffectsMenu>();
  menu.knappLjud = kit::clip(w, "assets/sounds/menu_click.ogg");
  w.frame(0.02f);
  menu.buttonClick();
  menu.buttonClick();
  EXPECT_EQ(nw::sound::device(w).one_shots_playing(s.voice), 2u);
  menu.knappLjud = nw::Asset<nw::AudioClip>{};
  menu.buttonClick();
  EXPECT_EQ(nw::sound::device(w).one_shots_playing(s.voice), 2u);
  EXPECT_TRUE(w.log().contains("MenuSounds"));
  EXPECT_TRUE(w.log().contains("knappLjud"));
}

TEST_F(Effects, StopAllSoundHoldsEverySourceWhereItIsAndLetsItGoOn) {
  nw::AudioSource& s = soundkit::source_object(w, "Music", "assets/sounds/music_drone.ogg", 1);
  auto& stopper = w.create("StopAllSound").add_component<StopAllSound>();
  s.play();
  nw::test::step(w, 0.5);
  ASSERT_TRUE(w.call_operation(stopper, "stopSounds"));
  EXPECT_TRUE(nw::sound::listener_paused(w));
  // Read after the pause, so a second of frames must leave this position unchanged. After the
  // restart, 0.03 allows for about one 0.02 s frame of slack.
  float held = s.time();
  nw::test::step(w, 1.0);
  EXPECT_FLOAT_EQ(s.time(), held);
  ASSERT_TRUE(w.call_operation(stopper, "startSounds"));
  EXPECT_FALSE(nw::sound::listener_paused(w));
  nw::test::step(w, 0.5);
  EXPECT_NEAR(s.time(), held + 0.5f, 0.03f);
}

struct Water : Effects {
  nw::MeshRenderer* surface = nullptr;
  nw::MeshRenderer* pipe = nullptr;
  nw::MeshRenderer* other = nullptr;
  void SetUp() override {
    // The base set-up must come first, as it prepares the world that the renderers are added to.
    Effects::SetUp();
    surface = &w.create("Water").add_component<nw::MeshRenderer>();
    pipe = &w.create("PipeWater").add_component<nw::MeshRenderer>();
    other = &w.create("Puddle").add_component<nw::MeshRenderer>();
    auto& water = w.create("WaterMovement").add_component<WaterMovement>();
    water.waterSurface = *surface;
    water.pipeWater = *pipe;
  }
  // Runs frames until game time is `t`.
  void until(double t) { nw::test::step(w, t - w.time().time()); }
};

TEST_F(Water, SurfaceSwaysOnATenSecondPeriodAndThePipeRunsOneWay) {
  struct Mark {
    double t;
    float sway;
    nw::Vec2 pipe;
  };
  // The marks must ascend, since until() only runs forward. The pipe values fit 0.2 a second in x
  // and 0.1 in y, wrapped at 1: at 7.5 s that is 1.5 and 0.75, so 0.5 and 0.75.
  for (Mark m : {Mark{2.5, 0.025f, {0.5f, 0.25f}}, Mark{5, 0.05f, {0, 0.5f}}, Mark{7.5, 0.025f, {0.5f, 0.75f}},
                 Mark{10, 0, {0, 0}}}) {
    until(m.t);
    Vec2Near(surface->material().main_texture_offset, {m.sway, m.sway}, m.t);
    Vec2Near(pipe->material().main_texture_offset, m.pipe, m.t);
  }
  // Puddle was not handed to WaterMovement, so its offset must stay at zero.
  EXPECT_EQ(other->material().main_texture_offset, (nw::Vec2{0, 0}));
}

TEST_F(Water, PausedGameHoldsTheWater) {
  until(3);
  nw::Vec2 held = pipe->material().main_texture_offset;
  w.time().set_scale(0);
  // step() counts real seconds, so 100 frames still run while game time stands at 3.
  nw::test::step(w, 2);
  EXPECT_EQ(pipe->material().main_texture_offset, held);
}

}  // namespace
