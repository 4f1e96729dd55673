// Voices on the silent device: what a script sees of a sound (volume, playing,
// time) must follow the frame time alone, with no sound card present.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio/audio.h"
#include "tests/audio/test_clips.h"

namespace nw::audio {
namespace {

using testing::make_clip;
using testing::run;

// The warning callback writes into `warnings` through the captured `this`. Members are built in
// order and destroyed in reverse, so the list exists before the device can call back and outlives
// it. Keep `warnings` above `device`.
class VoiceTest : public ::testing::Test {
 protected:
  std::vector<std::string> warnings;
  std::unique_ptr<Device> device =
      open_silent_device([this](const std::string& line) { warnings.push_back(line); });
};

// Feeds one number to four setters at once and reads each back, so a row states how the same input
// is treated under three ranges. The master volume shares the volume column.
TEST_F(VoiceTest, SettersClampToTheirRanges) {
  struct Case {
    float set, volume, pitch, blend;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Values inside a range come back unchanged: 1.3 is too high for volume and blend, which become
  // 1, but is a valid pitch. Zero and negative pitch rise to `kMinPitch`, so a voice can't stand
  // still or run backwards by its pitch. NaN fails ordinary comparisons and needs its own answer:
  // silence for the volumes, 0 for blend, and normal speed for pitch.
  const Case cases[] = {
      {1.3f, 1.0f, 1.3f, 1.0f},      {-0.2f, 0.0f, kMinPitch, 0.0f}, {0.5f, 0.5f, 0.5f, 0.5f},
      {7.0f, 1.0f, kMaxPitch, 1.0f}, {0.0f, 0.0f, kMinPitch, 0.0f},  {nan, 0.0f, 1.0f, 0.0f},
  };
  VoiceId voice = device->create_voice(make_clip(1.0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    device->set_volume(voice, c.set);
    device->set_pitch(voice, c.set);
    device->set_spatial_blend(voice, c.set);
    device->set_master_volume(c.set);
    EXPECT_FLOAT_EQ(device->volume(voice), c.volume);
    EXPECT_FLOAT_EQ(device->pitch(voice), c.pitch);
    EXPECT_FLOAT_EQ(device->spatial_blend(voice), c.blend);
    EXPECT_FLOAT_EQ(device->master_volume(), c.volume);
  }
}

TEST_F(VoiceTest, NonLoopingVoiceStopsAfterItsDurationAtItsPitch) {
  struct Case {
    float pitch;
    double lasts;  // seconds of frame time the 1-second clip takes
  };
  // The time a clip takes is its length divided by the pitch: one second at pitch 2 is over in 0.5
  // seconds of frames, at pitch 0.5 in 2 seconds.
  for (Case c : {Case{1.0f, 1.0}, Case{2.0f, 0.5}, Case{0.5f, 2.0}}) {
    SCOPED_TRACE(c.pitch);
    VoiceId voice = device->create_voice(make_clip(1.0));
    device->set_pitch(voice, c.pitch);
    device->play(voice);
    // `time` counts seconds of the clip, not of frames, so 0.9 is expected at any of these
    // pitches. At pitch 2, 27 steps of 1/60 make 0.45 seconds, which moves the clip by 0.9.
    run(*device, c.lasts * 0.9);
    EXPECT_TRUE(device->is_playing(voice));
    EXPECT_NEAR(device->time(voice), 0.9, 0.02);
    // Brings the total to 1.1 times the duration, past the end. A voice that has run out reads
    // exactly 0, as after a stop, not the clip's length.
    run(*device, c.lasts * 0.2);
    EXPECT_FALSE(device->is_playing(voice));
    EXPECT_EQ(device->time(voice), 0.0);
    device->destroy_voice(voice);
  }
}

TEST_F(VoiceTest, LoopingVoiceWrapsAndKeepsPlaying) {
  VoiceId voice = device->create_voice(make_clip(1.0));
  device->set_loop(voice, true);
  device->play(voice);
  // Twenty-five steps of 0.1 pass the end of the one-second clip twice and leave 0.5. The part
  // beyond the end must carry over at a wrap, since a reset to 0 would lose time on steps that
  // don't land on the end.
  run(*device, 2.5, 0.1);
  EXPECT_TRUE(device->is_playing(voice));
  EXPECT_NEAR(device->time(voice), 0.5, 1e-6);

  // Turning the loop off lets it run out at the end of the current pass.
  device->set_loop(voice, false);
  // From 0.5 this reaches 1.1, so the voice crosses the end once with the loop off.
  run(*device, 0.6, 0.1);
  EXPECT_FALSE(device->is_playing(voice));
}

TEST_F(VoiceTest, PlayRestartsAndStopRewinds) {
  VoiceId voice = device->create_voice(make_clip(2.0));
  device->play(voice);
  run(*device, 1.2, 0.1);
  device->play(voice);
  EXPECT_EQ(device->time(voice), 0.0);
  // Without the restart the clock would stand at 1.2 + 1.5 = 2.7, beyond the two-second clip, and
  // the voice would have stopped. Counted from the restart it is at 1.5 and still playing.
  run(*device, 1.5, 0.1);
  EXPECT_TRUE(device->is_playing(voice)) << "the restart must count from the start again";

  device->stop(voice);
  EXPECT_FALSE(device->is_playing(voice));
  EXPECT_EQ(device->time(voice), 0.0);
  // Frames that pass after a stop must not move the position.
  run(*device, 0.5, 0.1);
  EXPECT_EQ(device->time(voice), 0.0);
}

TEST_F(VoiceTest, PauseHoldsTheVoiceAndUnpauseGoesOnFromThere) {
  VoiceId voice = device->create_voice(make_clip(1.0));
  device->play(voice);
  run(*device, 0.4, 0.1);
  device->pause(voice);
  EXPECT_FALSE(device->is_playing(voice));
  EXPECT_TRUE(device->is_paused(voice));
  // Five seconds is five times the clip's length, so a pause that let the clock run would have
  // ended the voice. A paused voice counts as not playing, and `is_paused` tells it from a stopped
  // one.
  run(*device, 5.0, 0.1);
  EXPECT_NEAR(device->time(voice), 0.4, 1e-6);

  device->unpause(voice);
  EXPECT_TRUE(device->is_playing(voice));
  // Goes on from 0.4 to 0.9, just short of the end; the next 0.2 seconds carry it over.
  run(*device, 0.5, 0.1);
  EXPECT_TRUE(device->is_playing(voice));
  run(*device, 0.2, 0.1);
  EXPECT_FALSE(device->is_playing(voice));

  // Pausing a voice that plays nothing leaves nothing to resume.
  device->pause(voice);
  EXPECT_FALSE(device->is_paused(voice));
}

TEST_F(VoiceTest, OneShotPlaysOverTheVoiceWithoutStoppingIt) {
  VoiceId voice = device->create_voice(make_clip(3.0));
  device->set_loop(voice, true);
  device->play(voice);
  run(*device, 0.5, 0.1);

  // One-shots are counted apart from the voice's own clip, so neither `is_playing` nor `time` may
  // change here.
  device->play_one_shot(voice, make_clip(1.0), 1.0f);
  device->play_one_shot(voice, make_clip(0.5), 0.3f);  // a second one overlaps the first
  EXPECT_TRUE(device->is_playing(voice));
  EXPECT_NEAR(device->time(voice), 0.5, 1e-6) << "a one-shot must not restart the voice's own clip";
  EXPECT_EQ(device->one_shots_playing(voice), 2u);

  // Outlasts the 0.5 second one-shot but not the one of 1.0. The next 0.5 makes 1.2 seconds in
  // total and ends that one too, while the voice's looping clip is untouched.
  run(*device, 0.7, 0.1);
  EXPECT_EQ(device->one_shots_playing(voice), 1u);
  run(*device, 0.5, 0.1);
  EXPECT_EQ(device->one_shots_playing(voice), 0u);
  EXPECT_TRUE(device->is_playing(voice));

  // A one-shot on a voice that plays nothing of its own sounds by itself.
  VoiceId quiet = device->create_voice();
  device->play_one_shot(quiet, make_clip(1.0));
  // `is_playing` speaks for the voice's own clip alone, so it stays false even while a one-shot
  // sounds on that voice.
  EXPECT_FALSE(device->is_playing(quiet));
  EXPECT_EQ(device->one_shots_playing(quiet), 1u);

  // Stop silences the one-shots too (footsteps stop when the player halts).
  device->play_one_shot(voice, make_clip(1.0));
  device->stop(voice);
  EXPECT_EQ(device->one_shots_playing(voice), 0u);
}

TEST_F(VoiceTest, OneShotWithoutClipIsSkippedWithAWarning) {
  VoiceId voice = device->create_voice(make_clip(1.0));
  device->play_one_shot(voice, nullptr);
  device->play_at_point(nullptr, {1, 2, 3});
  EXPECT_EQ(device->one_shots_playing(voice), 0u);
  // The refused point sound must not leave a voice behind; the one counted is the voice created
  // above.
  EXPECT_EQ(device->voice_count(), 1u);
  // One warning for each of the two calls. ASSERT is needed because the next line indexes the
  // list.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("no clip"), std::string::npos) << warnings[0];
}

TEST_F(VoiceTest, ChangingTheClipStopsTheVoicesOwnPlayback) {
  ClipPtr walk = make_clip(2.0);
  VoiceId voice = device->create_voice(walk);
  device->play(voice);
  device->play_one_shot(voice, make_clip(1.0));
  run(*device, 0.3, 0.1);

  device->set_clip(voice, walk);  // the same clip again changes nothing
  EXPECT_TRUE(device->is_playing(voice));

  // A different clip ends the voice's own playback and doesn't start by itself, hence the `play`
  // below. The one-shot is 0.3 seconds into its one second and plays on.
  device->set_clip(voice, make_clip(1.0));
  EXPECT_FALSE(device->is_playing(voice));
  EXPECT_EQ(device->one_shots_playing(voice), 1u);
  device->play(voice);
  EXPECT_TRUE(device->is_playing(voice));
}

TEST_F(VoiceTest, SoundAtAPointReleasesItselfWhenItEnds) {
  device->play_at_point(make_clip(0.5), {3, 0, 4}, 0.8f);
  device->play_at_point(make_clip(1.0), {3, 0, 4});
  EXPECT_EQ(device->voice_count(), 2u);
  // The first sound is over after 0.5 seconds and gives its voice back; the second needs 1.0 and
  // goes in the next run, at 1.1. No id is used here, so the release has to come from `update`.
  run(*device, 0.6, 0.1);
  EXPECT_EQ(device->voice_count(), 1u);
  run(*device, 0.5, 0.1);
  EXPECT_EQ(device->voice_count(), 0u);
}

TEST_F(VoiceTest, StaleIdsReachNothing) {
  VoiceId old_voice = device->create_voice(make_clip(1.0));
  device->destroy_voice(old_voice);
  VoiceId new_voice = device->create_voice(make_clip(1.0));
  // The checks below mean something only if both ids share a slot, so the test ends here when they
  // don't.
  ASSERT_EQ(new_voice.index, old_voice.index) << "the slot is reused, which is what the generation guards";
  EXPECT_FALSE(device->valid(old_voice));
  EXPECT_FALSE(device->valid(VoiceId{}));

  // Calls through the old id must be ignored, not passed on to the slot's new owner. A leak would
  // show as the new voice playing, or its volume at 0.1 instead of the default 1.
  device->play(old_voice);
  device->set_volume(old_voice, 0.1f);
  EXPECT_FALSE(device->is_playing(new_voice));
  EXPECT_FLOAT_EQ(device->volume(new_voice), 1.0f);
  EXPECT_FALSE(device->is_playing(old_voice));
}

TEST_F(VoiceTest, BrokenFrameTimesDoNotMoveTheClock) {
  VoiceId voice = device->create_voice(make_clip(1.0));
  device->play(voice);
  device->update(0.25);
  // Starts from 0.25, not 0, so a bad step that reset the clock would be caught as well as one
  // that moved it. One NaN added to the position would stay in it for good, and infinity would end
  // the clip at once.
  for (double dt : {-1.0, std::nan(""), std::numeric_limits<double>::infinity(), 0.0}) device->update(dt);
  EXPECT_TRUE(device->is_playing(voice));
  EXPECT_NEAR(device->time(voice), 0.25, 1e-9);
}

}  // namespace
}  // namespace nw::audio
