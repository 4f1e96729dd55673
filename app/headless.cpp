/*
 * Steps a world at a fixed frame time until the scenario finishes, the game asks to quit or the
 * time limit is reached. The scenario is read before the world is built, so a bad one is reported
 * without loading game data. Results go to `out` and errors to stderr.
 */
#include "app/headless.h"

#include <iostream>

#include "app/game_setup.h"
#include "app/scenario.h"
#include "platform/app/app_services.h"

namespace nw {

int run_headless(const Options& o, std::ostream& out) {
  Scenario scenario;
  scenario.set_output(&out);
  if (!o.scenario.empty()) {
    std::string error;
    if (!scenario.load(o.scenario, error)) {
      std::cerr << "nightwood: bad scenario: " << error << "\n";
      return 2;
    }
  }
  World world;
  Settings settings;
  std::vector<std::string> problems;
  if (!boot_world(world, settings, o, problems)) {
    for (auto& p : problems) std::cerr << "nightwood: " << p << "\n";
    return 1;
  }
  std::string error;
  if (!load_start_scene(world, o, error)) {
    std::cerr << "nightwood: " << error << "\n";
    return 1;
  }
  // Counts game time, not real time. With a scenario the larger default is only a guard against
  // one that does not finish, and reaching it is an error.
  double limit = o.scenario.empty() ? (o.seconds > 0 ? o.seconds : 10.0) : (o.seconds > 0 ? o.seconds : 3600.0);
  double now = 0;
  uint64_t frames = 0;
  while (true) {
    if (!o.scenario.empty()) {
      scenario.before_frame(world, now);
      if (scenario.finished()) break;
    }
    if (now >= limit) {
      if (!o.scenario.empty()) {
        std::cerr << "nightwood: the scenario did not end within " << limit << " s\n";
        return 3;
      }
      break;
    }
    world.frame(o.dt);
    ++frames;
    if (app(world).quit_requested()) break;
    // Multiplying the frame count avoids the rounding error that adding `dt` repeatedly would
    // build up.
    now = frames * static_cast<double>(o.dt);
  }
  if (scenario.failed()) {
    std::cerr << "nightwood: scenario failed: " << scenario.failure() << "\n";
    return 3;
  }
  out << nlohmann::json({{"done", true}, {"frames", frames}, {"seconds", now}, {"scene", world.active_scene_name()},
                         {"objects", world.object_count()}}).dump()
      << "\n";
  return 0;
}

}  // namespace nw
