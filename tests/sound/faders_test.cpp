// The music and ambience faders, stepped frame by frame as the game steps them.
#include <gtest/gtest.h>

#include "audio/FadeHuntMusic.h"
#include "audio/FadeNightSound.h"
#include "audio/FadeSound.h"
#include "audio/PlayMusic.h"
#include "audio/fadeMusic.h"
#include "audio/fadecrickers.h"
#include "tests/sound/sound_kit.h"

namespace {

struct Faders : ::testing::Test {
  nw::World w;
  void SetUp() override { kit::prepare(w); }
  void run(double seconds) { nw::test::step(w, seconds); }
};

TEST_F(Faders, HuntingMusicStartsWithTheFirstFadeUpAndStopsBelowFiveHundredths) {
  nw::AudioSource& s = soundkit::source_object(w, "HuntMusic", "assets/sounds/music_hunt.ogg", 0);
  auto& hunt = s.game_object().add_component<FadeHuntMusic>();
  auto& caller = soundkit::caller(w);
  bool hunting = true;
  // Captured by reference, so flipping `hunting` later turns the fade round without a new
  // callback.
  caller.each_frame = [&] { hunting ? hunt.fadeUp() : hunt.fadeDown(); };
  run(1.0);
  EXPECT_TRUE(s.is_playing());
  EXPECT_NEAR(s.volume(), 0.2f, 0.005f);
  float played = s.time();
  EXPECT_GT(played, 0.9f);

  hunting = false;
  // The fade moves 0.004 a frame, so 37 frames would leave 0.052 and the 38th crosses the limit.
  // The flag drops there, while the source plays on for one more frame.
  run(0.76);  // 0.2 - 0.152: just below 0.05 in this frame
  EXPECT_LT(s.volume(), 0.05f);
  EXPECT_FALSE(hunt.playMusic);
  EXPECT_TRUE(s.is_playing());
  w.frame(0.02f);
  EXPECT_FALSE(s.is_playing());  // stopped in the frame after

  // The next hunt starts the clip from its beginning, at the low volume, rising.
  hunting = true;
  // Taken before the two rising frames, because the volume carries on from where the last fade
  // left it; only the clip position goes back to the start.
  float low = s.volume();
  w.frame(0.02f);
  EXPECT_TRUE(hunt.playMusic);
  w.frame(0.02f);
  EXPECT_TRUE(s.is_playing());
  EXPECT_LT(s.time(), 0.05f);
  EXPECT_NEAR(s.volume(), low + 2 * 0.004f, 1e-4);
}

TEST_F(Faders, InGameMusicFadedToNothingStaysSilentForTheRestOfTheLevel) {
  nw::AudioSource& s = soundkit::source_object(w, "InGameMusic", "assets/sounds/music_drone.ogg", 0.1f);
  auto& music = s.game_object().add_component<PlayMusic>();
  auto& caller = soundkit::caller(w);
  bool hunting = true;
  caller.each_frame = [&] { hunting ? music.fadeDown() : music.fadeUp(); };
  w.frame(0.02f);
  EXPECT_TRUE(s.is_playing());  // started by its own start-up
  // 0.1 at 0.2 a second is gone after 0.5 s. Reaching zero sets gameEnd, and from then on fadeUp()
  // has no effect, as the two seconds of calls below show.
  run(0.6);
  EXPECT_EQ(s.volume(), 0.0f);
  EXPECT_TRUE(music.gameEnd);
  hunting = false;
  run(2.0);
  EXPECT_EQ(s.volume(), 0.0f);
}

TEST_F(Faders, InGameMusicRisesAgainWhenTheHuntIsShort) {
  nw::AudioSource& s = soundkit::source_object(w, "InGameMusic", "assets/sounds/music_drone.ogg", 0.5f);
  auto& music = s.game_object().add_component<PlayMusic>();
  auto& caller = soundkit::caller(w);
  bool hunting = true;
  caller.each_frame = [&] { hunting ? music.fadeDown() : music.fadeUp(); };
  // One second takes 0.5 only to 0.3. Zero is not reached, so gameEnd stays false and fadeUp() can
  // still bring the volume back.
  run(1.0);
  EXPECT_NEAR(s.volume(), 0.3f, 0.005f);
  hunting = false;
  run(1.0);
  EXPECT_NEAR(s.volume(), 0.5f, 0.005f);
  EXPECT_FALSE(music.gameEnd);
}

TEST_F(Faders, FadingFlagFadesTheMusicOutByItself) {
  nw::AudioSource& s = soundkit::source_object(w, "Crickets", "assets/sounds/crickets.ogg", 0.5f);
  auto& music = s.game_object().add_component<PlayMusic>();
  w.frame(0.02f);
  // No caller script here: once the flag is set, the component's own frames carry the fade down to
  // zero, then clear the flag and set gameEnd.
  music.fading = true;
  run(1.0);
  EXPECT_NEAR(s.volume(), 0.3f, 0.005f);
  // While the fade runs, a fade up has no effect.
  music.fadeUp();
  EXPECT_NEAR(s.volume(), 0.3f, 0.005f);
  run(1.6);
  EXPECT_EQ(s.volume(), 0.0f);
  EXPECT_FALSE(music.fading);
  EXPECT_TRUE(music.gameEnd);
}

// Each volume has room to move, so a step that ignored the time scale would show. Hunt and drain
// are driven by calls, night and crickets by themselves.
TEST_F(Faders, TimeScaleZeroHoldsEveryVolume) {
  nw::AudioSource& hunt_s = soundkit::source_object(w, "Hunt", "assets/sounds/music_hunt.ogg", 0.5f);
  auto& hunt = hunt_s.game_object().add_component<FadeHuntMusic>();
  nw::AudioSource& drain_s = soundkit::source_object(w, "Drain", "assets/sounds/heartbeat.ogg", 0.5f);
  auto& drain = drain_s.game_object().add_component<FadeSound>();
  nw::AudioSource& night_s = soundkit::source_object(w, "Night", "assets/sounds/night_ambience.ogg", 0.2f);
  night_s.game_object().add_component<FadeNightSound>();
  nw::AudioSource& crick_s = soundkit::source_object(w, "Crickets", "assets/sounds/crickets.ogg", 0.2f);
  // Setting startFade skips the seven-second wait, which would otherwise hide a moving volume.
  crick_s.game_object().add_component<fadecrickers>().startFade = true;
  auto& caller = soundkit::caller(w);
  caller.each_frame = [&] {
    hunt.fadeUp();
    drain.fadeDown();
  };
  w.time().set_scale(0);
  run(5.0);
  for (nw::AudioSource* s : {&hunt_s, &drain_s}) EXPECT_EQ(s->volume(), 0.5f);
  for (nw::AudioSource* s : {&night_s, &crick_s}) EXPECT_EQ(s->volume(), 0.2f);
}

TEST_F(Faders, DrainSoundPlaysFromTheStartAndMovesAFifthPerSecond) {
  nw::AudioSource& s = soundkit::source_object(w, "ScreenSound", "assets/sounds/heartbeat.ogg", 0);
  auto& drain = s.game_object().add_component<FadeSound>();
  auto& caller = soundkit::caller(w);
  bool up = true;
  caller.each_frame = [&] { up ? drain.fadeUp() : drain.fadeDown(); };
  run(2.0);
  EXPECT_TRUE(s.is_playing());
  EXPECT_NEAR(s.volume(), 0.4f, 0.005f);
  up = false;
  run(1.0);
  EXPECT_NEAR(s.volume(), 0.2f, 0.005f);
  drain.stopAudio();
  EXPECT_FALSE(s.is_playing());
}

struct NightCase : Faders {
  nw::AudioSource* s = nullptr;
  FadeNightSound* night = nullptr;
  // Kept out of SetUp so that each test picks its scene volume; `s` and `night` are null until
  // this has run.
  void make(float scene_volume) {
    s = &soundkit::source_object(w, "NightSound", "assets/sounds/night_ambience.ogg", scene_volume);
    night = &s->game_object().add_component<FadeNightSound>();
  }
};

TEST_F(NightCase, RisesSlowlyToPointFourWhenTheLevelStarts) {
  make(0);
  // The opening rise goes at 0.05 a second: 0.2 after 4 s, 0.4 after 8 s. gameStart stays set
  // until the limit is reached.
  run(4.0);
  EXPECT_NEAR(s->volume(), 0.2f, 0.003f);
  EXPECT_TRUE(night->gameStart);
  run(4.1);
  EXPECT_FLOAT_EQ(s->volume(), 0.4f);
  EXPECT_FALSE(night->gameStart);
  run(2.0);
  EXPECT_FLOAT_EQ(s->volume(), 0.4f);
}

TEST_F(NightCase, TriggersMoveItBetweenTheTwoLimits) {
  make(0.4f);
  w.frame(0.02f);
  night->fadeDown();
  // Trigger fades move 0.4 a second, so 0.4 falls to 0.2 in 0.5 s and stops at the 0.15 limit
  // after 0.625 s; the way back up takes as long.
  run(0.5);
  EXPECT_NEAR(s->volume(), 0.2f, 0.01f);
  run(0.5);
  EXPECT_FLOAT_EQ(s->volume(), 0.15f);
  EXPECT_FALSE(night->soundLow);
  night->fadeUp();
  run(0.3);
  EXPECT_NEAR(s->volume(), 0.27f, 0.01f);
  run(0.5);
  EXPECT_FLOAT_EQ(s->volume(), 0.4f);
  EXPECT_FALSE(night->soundHigh);
}

TEST_F(NightCase, PendingLowCancelsPendingHigh) {
  make(0.4f);
  w.frame(0.02f);
  night->fadeDown();
  // Both requests are made before a frame runs. The low one wins, and the high one is dropped
  // rather than kept for later.
  night->fadeUp();
  run(1.0);
  EXPECT_FLOAT_EQ(s->volume(), 0.15f);
  EXPECT_FALSE(night->soundHigh);
}

TEST_F(NightCase, LoudSceneVolumeIsCutToPointFourAndALowRequestWaitsForIt) {
  make(0.6f);
  night->fadeDown();  // asked for before the first frame, while the volume is above 0.4
  // The first frame only cuts the volume to 0.4 and ends the opening rise; the low request stays
  // pending and makes its first step, 0.008, in the next frame.
  w.frame(0.02f);
  EXPECT_FLOAT_EQ(s->volume(), 0.4f);
  EXPECT_FALSE(night->gameStart);
  EXPECT_TRUE(night->soundLow);
  w.frame(0.02f);
  EXPECT_NEAR(s->volume(), 0.4f - 0.4f * 0.02f, 1e-5);
}

TEST_F(Faders, CricketsWaitSevenSecondsThenSwellToFull) {
  nw::AudioSource& s = soundkit::source_object(w, "Crickets", "assets/sounds/crickets.ogg", 0);
  auto& crickets = s.game_object().add_component<fadecrickers>();
  run(6.9);
  EXPECT_FALSE(crickets.startFade);
  EXPECT_EQ(s.volume(), 0.0f);
  run(2.1);  // 9 s: two seconds of swelling
  EXPECT_NEAR(s.volume(), 0.4f, 0.01f);
  // Full volume comes 5 s after the swell began, at 12 s; running on to 19 s shows that it stays
  // at 1.
  run(10.0);
  EXPECT_EQ(s.volume(), 1.0f);
}

TEST_F(Faders, SceneDrivenMusicFadesOutDuringAHuntAndSettlesAtPointThreeAfter) {
  nw::AudioSource& s = soundkit::source_object(w, "Music", "assets/sounds/music_drone.ogg", 0.3f);
  auto& m = s.game_object().add_component<fadeMusic>();
  m.playMusic = true;
  w.frame(0.02f);
  EXPECT_TRUE(s.is_playing());
  // This fader is steered through its fields, not by calls. A hunt takes 0.3 to zero within 1.6 s,
  // sets stopFade and stops the source; clearing momHunting restarts it, and stopFade is clear
  // again once the volume is back at 0.3.
  m.momHunting = true;
  run(1.6);
  EXPECT_EQ(s.volume(), 0.0f);
  EXPECT_TRUE(m.stopFade);
  EXPECT_FALSE(s.is_playing());
  m.momHunting = false;
  run(0.1);
  EXPECT_TRUE(s.is_playing());
  run(1.5);
  EXPECT_FLOAT_EQ(s.volume(), 0.3f);
  EXPECT_FALSE(m.stopFade);
  run(1.0);
  EXPECT_FLOAT_EQ(s.volume(), 0.3f);  // holds
}

}  // namespace
