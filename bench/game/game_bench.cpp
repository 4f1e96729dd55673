// Figures for the whole game: a frame of "Scene1" with everything running,
// ten minutes of game time, the level's load, peak memory, and the size of
// what ships. Run from the repository root (tools/bench.sh does).
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "platform/core/core.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// Prints the problems to stderr and returns false if either stage fails; the load figure appears
// only when the scene has loaded. The world belongs to the caller, since main goes on ticking it.
bool boot(nw::World& w, nw::Settings& s, const std::string& scene) {
  nw::Options o;
  o.headless = true;
  o.quiet = true;
  o.scene = scene;
  o.prefs_dir = "/tmp/nw_bench_prefs";
  std::vector<std::string> problems;
  if (!nw::boot_world(w, s, o, problems)) {
    for (auto& p : problems) std::fprintf(stderr, "bench: %s\n", p.c_str());
    return false;
  }
  std::string error;
  // Started after boot_world, so the load figure covers load_start_scene alone.
  auto t = Clock::now();
  if (!nw::load_start_scene(w, o, error)) {
    std::fprintf(stderr, "bench: %s\n", error.c_str());
    return false;
  }
  std::printf("figure scene1_load_ms %.2f ms\n", ms_since(t));
  return true;
}

uint64_t dir_size(const std::filesystem::path& p) {
  uint64_t n = 0;
  std::error_code ec;
  // With the error code a missing folder gives an empty range instead of throwing, so it adds 0
  // bytes.
  for (auto& e : std::filesystem::recursive_directory_iterator(p, ec))
    if (e.is_regular_file(ec)) n += e.file_size(ec);
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  nw::World w;
  nw::Settings s;
  // The level needs a difficulty to run with its antagonists tuned.
  if (!boot(w, s, "Scene1")) return 1;
  const float dt = 1.0f / 60.0f;
  for (int i = 0; i < 120; ++i) w.frame(dt);  // settle: start-ups, first routines
  std::vector<double> us;
  us.reserve(3600);
  // 3600 frames of 1/60 s are one minute of game time. Each sample is taken before push_back runs,
  // so storing it is not timed.
  for (int i = 0; i < 3600; ++i) {
    auto t = Clock::now();
    w.frame(dt);
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t).count());
  }
  std::sort(us.begin(), us.end());
  std::printf("figure scene1_frame_median_us %.1f us\n", us[us.size() / 2]);
  // 3600 * 99 / 100 is index 3564 of the sorted times, which leaves 35 slower frames above it.
  std::printf("figure scene1_frame_p99_us %.1f us\n", us[us.size() * 99 / 100]);
  std::printf("figure scene1_frame_worst_us %.1f us\n", us.back());

  auto t = Clock::now();
  for (int i = 0; i < 10 * 60 * 60; ++i) w.frame(dt);
  std::printf("figure ten_minutes_headless_s %.3f s\n", ms_since(t) / 1000.0);

  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  // Linux gives ru_maxrss in kilobytes. It is the peak of the whole process, so the load and the
  // frames above are in it.
  std::printf("figure peak_memory_mb %.1f MB\n", ru.ru_maxrss / 1024.0);

  std::string exe = argc > 0 ? argv[0] : "";
  // Drops the file name and two folders: build/bench/game/x leads to build/nightwood.
  std::filesystem::path game = std::filesystem::path(exe).parent_path().parent_path().parent_path() / "nightwood";
  std::error_code ec;
  uint64_t bin = std::filesystem::exists(game, ec) ? std::filesystem::file_size(game, ec) : 0;
  uint64_t data = dir_size("assets") + dir_size("scenes");
  std::printf("figure binary_mb %.2f MB\n", bin / 1048576.0);
  std::printf("figure assets_mb %.2f MB\n", data / 1048576.0);
  std::printf("figure ship_size_mb %.2f MB\n", (bin + data) / 1048576.0);
  return 0;
}
