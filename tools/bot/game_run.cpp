/*
 * Runs one whole game in a world of its own and returns the result. The bot acts before each
 * frame, and the loop ends on its verdict, at the time limit or when the game quits. If start-up
 * fails, `problem` is filled in and the outcome keeps its default, Stuck.
 */
#include "tools/bot/game_run.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "app/game_setup.h"
#include "platform/app/app_services.h"

namespace nwbot {

nlohmann::json RunResult::summary() const {
  nlohmann::json j = {{"outcome", outcome_name(outcome)}, {"seconds", std::round(seconds * 10) / 10},
                      {"wall_seconds", std::round(wall_seconds * 10) / 10}, {"frames", frames}};
  if (!problem.empty()) j["problem"] = problem;
  return j;
}

RunResult play_one_game(const RunOptions& ro) {
  namespace fs = std::filesystem;
  RunResult res;
  auto wall0 = std::chrono::steady_clock::now();
  std::string prefs = ro.prefs_dir;
  bool own_prefs = prefs.empty();
  if (own_prefs) {
    // mkdtemp writes the folder's real name over the X's, so it needs a string of its own to
    // change.
    std::string tmpl = (fs::temp_directory_path() / "nightwood_bot_XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
      res.problem = "cannot make a preferences folder under " + fs::temp_directory_path().string();
      return res;
    }
    prefs = tmpl;
  }
  {
    // World, bot and journal live in this inner block, so they are gone before the preferences
    // folder is removed.
    nw::Options o;
    o.headless = true;
    o.quiet = true;
    o.seed = ro.seed;
    o.seed_given = true;
    o.dt = ro.dt;
    o.data_dir = ro.data_dir;
    o.prefs_dir = prefs;
    o.set = ro.set;
    nw::World world;
    nw::Settings settings;
    std::vector<std::string> problems;
    std::string error;
    if (!nw::boot_world(world, settings, o, problems)) {
      for (auto& p : problems) res.problem += (res.problem.empty() ? "" : "; ") + p;
    } else if (!nw::load_start_scene(world, o, error)) {
      res.problem = error;
    } else {
      Journal journal;
      journal.set_output(ro.journal);
      Bot bot(world, journal, ro.bot);
      double now = 0;
      while (bot.outcome() == Outcome::Playing) {
        bot.before_frame(now, ro.dt);
        if (bot.outcome() != Outcome::Playing) break;
        if (now >= ro.max_seconds) {
          bot.give_up(now, "the game was not over after " + std::to_string(static_cast<int>(ro.max_seconds)) + " s");
          break;
        }
        world.frame(ro.dt);
        ++res.frames;
        // Worked out from the frame count, so rounding errors do not add up over a long run.
        now = static_cast<double>(res.frames) * ro.dt;
        if (nw::app(world).quit_requested()) {
          bot.give_up(now, "the game quit");
          break;
        }
      }
      res.outcome = bot.outcome();
      res.seconds = now;
      res.journal = journal.entries();
    }
  }
  if (own_prefs) {
    // With an error code, a folder that cannot be removed does not throw and lose the result.
    std::error_code ec;
    fs::remove_all(prefs, ec);
  }
  res.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  return res;
}

}  // namespace nwbot
