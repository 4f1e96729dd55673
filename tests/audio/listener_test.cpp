// The listener's global pause, as the back key's quit panel uses it: every
// sound stops where it is and goes on from there, and scripts that ask
// whether their music plays still hear "yes".
#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "tests/audio/test_clips.h"

namespace nw::audio {
namespace {

using testing::make_clip;
using testing::run;

TEST(ListenerPause, HoldsEveryVoiceAndResumesWhereItStood) {
  auto device = open_silent_device();
  VoiceId music = device->create_voice(make_clip(20.0));
  device->set_loop(music, true);
  VoiceId door = device->create_voice(make_clip(1.0));
  device->play(music);
  device->play(door);
  device->play_one_shot(door, make_clip(1.0));
  device->play_at_point(make_clip(1.0), {0, 0, 5});
  run(*device, 0.5, 0.1);

  device->set_paused(true);
  EXPECT_TRUE(device->paused());
  run(*device, 10.0, 0.1);
  EXPECT_TRUE(device->is_playing(music)) << "a voice held by the listener still counts as playing";
  EXPECT_TRUE(device->is_playing(door)) << "ten seconds of pause must not run a one-second clip out";
  EXPECT_FALSE(device->is_paused(door));
  EXPECT_NEAR(device->time(music), 0.5, 1e-6);
  EXPECT_NEAR(device->time(door), 0.5, 1e-6);
  EXPECT_EQ(device->one_shots_playing(door), 1u);
  EXPECT_EQ(device->voice_count(), 3u) << "the sound at a point waits too";

  device->set_paused(false);
  run(*device, 0.4, 0.1);
  EXPECT_TRUE(device->is_playing(door));
  EXPECT_NEAR(device->time(music), 0.9, 1e-6);
  run(*device, 0.2, 0.1);
  EXPECT_FALSE(device->is_playing(door));
  EXPECT_EQ(device->one_shots_playing(door), 0u);
  EXPECT_EQ(device->voice_count(), 2u);
  EXPECT_TRUE(device->is_playing(music));
}

TEST(ListenerPause, VoiceStartedDuringThePauseWaitsForIt) {
  auto device = open_silent_device();
  VoiceId voice = device->create_voice(make_clip(1.0));
  device->set_paused(true);
  device->play(voice);
  run(*device, 3.0, 0.1);
  EXPECT_TRUE(device->is_playing(voice));
  EXPECT_EQ(device->time(voice), 0.0);
  device->set_paused(false);
  run(*device, 0.5, 0.1);
  EXPECT_NEAR(device->time(voice), 0.5, 1e-6);
}

TEST(ListenerPause, KeepsItsOwnPauseApartFromTheVoices) {
  auto device = open_silent_device();
  VoiceId held = device->create_voice(make_clip(2.0));
  device->play(held);
  run(*device, 0.3, 0.1);
  device->pause(held);

  // The listener's pause and unpause must not let go of a voice its script paused.
  device->set_paused(true);
  device->set_paused(false);
  run(*device, 1.0, 0.1);
  EXPECT_TRUE(device->is_paused(held));
  EXPECT_FALSE(device->is_playing(held));
  EXPECT_NEAR(device->time(held), 0.3, 1e-6);

  // Nor does unpausing the voice under the listener's pause start it moving.
  device->set_paused(true);
  device->unpause(held);
  run(*device, 1.0, 0.1);
  EXPECT_TRUE(device->is_playing(held));
  EXPECT_NEAR(device->time(held), 0.3, 1e-6);
  device->set_paused(false);
  run(*device, 0.5, 0.1);
  EXPECT_NEAR(device->time(held), 0.8, 1e-6);
}

}  // namespace
}  // namespace nw::audio
