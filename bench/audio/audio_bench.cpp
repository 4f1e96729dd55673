// What sound costs the frame: the per-frame update with a level's worth of
// voices, and loading the longest clips at scene start. Run from the repo root.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "platform/audio/audio.h"
#include "platform/audio/openal_device.h"

namespace {

using namespace nw::audio;

ClipPtr tone(double seconds) {
  auto clip = std::make_shared<Clip>();
  clip->sample_rate = 22050;
  clip->samples.assign(static_cast<std::size_t>(seconds * 22050), 1000);
  return clip;
}

// A busy moment of the level: music, ambience, the maniac's loops, doors,
// footsteps one-shots, sounds at a point, all 3D under a moving listener.
void frame_update(benchmark::State& state, std::unique_ptr<Device> device) {
  if (!device) {
    state.SkipWithError("OpenAL's null output did not open");
    return;
  }
  ClipPtr loop = tone(20), shot = tone(0.3);
  std::vector<VoiceId> voices;
  for (int i = 0; i < 64; ++i) {
    VoiceId v = device->create_voice(loop);
    device->set_loop(v, true);
    device->set_spatial_blend(v, 1);
    device->set_position(v, {float(i), 0, float(i % 7)});
    device->play(v);
    voices.push_back(v);
  }
  int frame = 0;
  for (auto _ : state) {
    if (frame % 10 == 0) device->play_one_shot(voices[frame % voices.size()], shot);
    if (frame % 30 == 0) device->play_at_point(shot, {1, 0, 1});
    device->set_listener({float(frame % 100) * 0.1f, 1.6f, 0}, nw::Quat::identity());
    device->update(1.0 / 60.0);
    ++frame;
  }
}
void silent_update(benchmark::State& state) { frame_update(state, open_silent_device()); }
BENCHMARK(silent_update)->Name("audio_update_64_voices_silent");

// OpenAL on its null output: the same mixing work, no sound card needed.
void openal_update(benchmark::State& state) {
  std::string reason;
  frame_update(state, OpenALDevice::open("No Output", {}, reason));
}
BENCHMARK(openal_update)->Name("audio_update_64_voices_openal");

void decode(benchmark::State& state, const char* file) {
  for (auto _ : state) {
    ClipLoad load = load_clip(file);
    if (!load) state.SkipWithError(load.error.c_str());
    benchmark::DoNotOptimize(load.clip);
  }
}
BENCHMARK_CAPTURE(decode, music, "assets/sounds/music_drone.ogg")
    ->Name("audio_decode_music_24s")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decode, footstep, "assets/sounds/footstep_wood_1.ogg")
    ->Name("audio_decode_footstep")->Unit(benchmark::kMicrosecond);

// Prints each result again as `figure <name> <value> <unit>`.
class FigureReporter : public benchmark::ConsoleReporter {
 public:
  FigureReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      std::printf("figure %s %.3f %s\n", run.benchmark_name().c_str(), run.GetAdjustedRealTime(),
                  benchmark::GetTimeUnitString(run.time_unit));
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Only OpenAL's null output, so the figure is the same on any machine.
  setenv("ALSOFT_DRIVERS", "null", 1);
  benchmark::Initialize(&argc, argv);
  FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}
