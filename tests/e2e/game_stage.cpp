/*
 * Boots a headless game world in the constructor, then steps it frame by frame in run(), whose
 * clock carries on from one call to the next. A failed step leaves ok_ false and its reason in
 * problem_.
 */
#include "tests/e2e/game_stage.h"

#include <unistd.h>

#include <filesystem>

#include "app/game_setup.h"

namespace e2e {

GameStage::GameStage(const std::string& scene, uint64_t seed) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "nightwood_e2e_XXXXXX").string();
  if (!mkdtemp(tmpl.data())) {
    problem_ = "cannot make a preferences folder";
    return;
  }
  prefs_ = tmpl;
  nw::Options o;
  o.headless = true;
  o.quiet = true;
  o.seed = seed;
  o.seed_given = true;
  o.dt = kDt;
  o.scene = scene;
  o.prefs_dir = prefs_;
  nw::Settings settings;
  std::vector<std::string> problems;
  if (!nw::boot_world(world_, settings, o, problems)) {
    for (auto& p : problems) problem_ += p + "; ";
    return;
  }
  std::string error;
  if (!nw::load_start_scene(world_, o, error)) {
    problem_ = error;
    return;
  }
  ok_ = true;
}

GameStage::~GameStage() {
  if (!prefs_.empty()) {
    // With an error code, a failed removal cannot throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(prefs_, ec);
  }
}

void GameStage::run(double seconds, const std::function<void(double)>& before, const std::function<bool()>& until) {
  double end = now_ + seconds;
  while (now_ < end - 1e-9) {
    if (until && until()) return;
    if (before) before(now_);
    world_.frame(kDt);
    ++frames_;
    // Multiplied from the frame count, not summed, so rounding does not build up over hours.
    now_ = static_cast<double>(frames_) * kDt;
  }
}

}  // namespace e2e
