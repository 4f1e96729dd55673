// Opening the device: silent on request, silent with one warning when OpenAL
// has no output, and OpenAL itself (on its "null" output, which needs no
// sound card) keeping the same state as the silent device.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/audio.h"
#include "platform/audio/openal_device.h"
#include "tests/audio/test_clips.h"

namespace nw::audio {
namespace {

using testing::make_clip;
using testing::run;

// OpenAL Soft reads its driver list once, at its first call; this runs before
// any test does. Only the "null" output exists then, on any machine.
[[maybe_unused]] const bool kNullDriverOnly = [] {
  setenv("ALSOFT_DRIVERS", "null", 1);
  return true;
}();
constexpr const char* kNullOutput = "No Output";

struct Warnings {
  std::vector<std::string> lines;
  WarningSink sink() {
    return [this](const std::string& line) { lines.push_back(line); };
  }
};

TEST(OpenDevice, SilentOnRequestWithoutAWord) {
  Warnings warnings;
  DeviceOptions options;
  options.silent = true;
  options.warn = warnings.sink();
  auto device = open_device(options);
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->backend_name(), "silent");
  EXPECT_TRUE(warnings.lines.empty());
}

TEST(OpenDevice, FallsBackToSilentWithOneWarningWhenOpenALHasNoOutput) {
  Warnings warnings;
  DeviceOptions options;
  options.openal_device = "Nightwood: no such output";
  options.warn = warnings.sink();
  auto device = open_device(options);
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->backend_name(), "silent");
  ASSERT_EQ(warnings.lines.size(), 1u);
  const std::string& line = warnings.lines[0];
  EXPECT_EQ(line.rfind("audio: no sound device (", 0), 0u) << line;
  EXPECT_NE(line.find("Nightwood: no such output"), std::string::npos) << "the reason names what failed: " << line;
  EXPECT_NE(line.find("); running silent"), std::string::npos) << line;

  // The fallback is a working device, not a dead end.
  VoiceId voice = device->create_voice(make_clip(1.0));
  device->play(voice);
  EXPECT_TRUE(device->is_playing(voice));
}

std::unique_ptr<OpenALDevice> open_null_output(Warnings& warnings) {
  std::string reason;
  return OpenALDevice::open(kNullOutput, warnings.sink(), reason);
}

TEST(OpenALDevice, KeepsTheSameStateAsTheSilentDevice) {
  Warnings warnings;
  auto openal = open_null_output(warnings);
  if (!openal) GTEST_SKIP() << "this OpenAL Soft build has no null output";
  auto silent = open_silent_device();

  // One scripted scene on both: music, a 3D door, a one-shot, a pause.
  struct Trace {
    bool music, door;
    double music_time, door_time;
    std::size_t shots, voices;
    bool operator==(const Trace&) const = default;
  };
  auto script = [](Device& d) {
    std::vector<Trace> trace;
    VoiceId music = d.create_voice(make_clip(2.0, 22050));
    d.set_loop(music, true);
    d.set_volume(music, 1.3f);
    VoiceId door = d.create_voice(make_clip(0.6, 22050));
    d.set_spatial_blend(door, 1.0f);
    d.set_position(door, {2, 0, 3});
    d.set_pitch(door, 1.5f);
    d.set_listener({0, 1.6f, 0}, Quat::identity());
    d.play(music);
    d.play(door);
    d.play_one_shot(door, make_clip(0.3, 22050), 0.5f);
    d.play_at_point(make_clip(0.2, 44100), {-3, 0, 0});
    auto snap = [&] {
      trace.push_back({d.is_playing(music), d.is_playing(door), d.time(music), d.time(door),
                       d.one_shots_playing(door), d.voice_count()});
    };
    for (int frame = 0; frame < 150; ++frame) {
      if (frame == 20) d.set_paused(true);
      if (frame == 50) d.set_paused(false);
      if (frame == 60) d.pause(music);
      if (frame == 90) d.unpause(music);
      d.update(1.0 / 60.0);
      snap();
    }
    return trace;
  };
  EXPECT_EQ(script(*openal), script(*silent));
  EXPECT_TRUE(warnings.lines.empty()) << warnings.lines.front();
}

TEST(OpenALDevice, DrivesItsSourcesFromTheVoices) {
  Warnings warnings;
  auto device = open_null_output(warnings);
  if (!device) GTEST_SKIP() << "this OpenAL Soft build has no null output";
  VoiceId voice = device->create_voice(make_clip(5.0, 22050));
  EXPECT_EQ(device->source_state(voice), "none");

  device->play(voice);
  EXPECT_EQ(device->source_state(voice), "playing");
  device->set_paused(true);
  EXPECT_EQ(device->source_state(voice), "paused");
  device->set_paused(false);
  EXPECT_EQ(device->source_state(voice), "playing");
  device->pause(voice);
  EXPECT_EQ(device->source_state(voice), "paused");
  device->unpause(voice);
  EXPECT_EQ(device->source_state(voice), "playing");
  device->stop(voice);
  EXPECT_EQ(device->source_state(voice), "none") << "a stopped voice gives its source back";

  // Started under the listener's pause: ready but silent until the pause ends.
  device->set_paused(true);
  device->play(voice);
  EXPECT_EQ(device->source_state(voice), "initial");
  device->set_paused(false);
  EXPECT_EQ(device->source_state(voice), "playing");

  // A clip that runs out on the shared clock stops its source as well.
  VoiceId click = device->create_voice(make_clip(0.1, 22050));
  device->play(click);
  run(*device, 0.2, 0.05);
  EXPECT_FALSE(device->is_playing(click));
  EXPECT_EQ(device->source_state(click), "none");
}

TEST(OpenALDevice, PlaysHundredsOfOneShotsWithoutRunningDry) {
  // Footsteps, doors and clicks come and go all level long; sources must be
  // handed back when a sound ends, or OpenAL runs out within minutes.
  Warnings warnings;
  auto device = open_null_output(warnings);
  if (!device) GTEST_SKIP() << "this OpenAL Soft build has no null output";
  ClipPtr step = make_clip(0.05, 22050);
  VoiceId feet = device->create_voice();
  for (int i = 0; i < 2000; ++i) {
    device->play_one_shot(feet, step);
    device->play_at_point(step, {1, 0, 1});
    device->update(0.1);
  }
  EXPECT_TRUE(warnings.lines.empty()) << warnings.lines.front();
  EXPECT_EQ(device->voice_count(), 1u);
}

}  // namespace
}  // namespace nw::audio
