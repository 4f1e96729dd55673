// nightwood: plays the game in a window, or runs it headless for tests and tools.
#include <iostream>

#include "app/desktop.h"
#include "app/headless.h"
#include "app/options.h"
#include "app/session_record.h"
#include "app/game_setup.h"
#include "platform/core/prefs.h"
#include "platform/core/settings.h"

// The first matching mode wins, so the order matters: `--replay` also sets `headless`, and would
// start a plain headless run if that were tested first.
int main(int argc, char** argv) {
  nw::Options o;
  std::string error;
  if (!nw::parse_options(argc, argv, o, error)) {
    std::cerr << "nightwood: " << error << "\n" << nw::usage_text();
    return 2;
  }
  if (o.print_settings) {
    std::cout << nw::Settings().describe().dump(2) << "\n";
    return 0;
  }
  if (o.help) {
    std::cout << nw::usage_text();
    return 0;
  }
  if (!o.replay.empty()) {
    // Only the recording, data folder and preference folder are passed on; other options, such as
    // the seed, have no effect on a replay.
    nw::ReplayResult r = nw::replay_session(o.replay, nw::find_data_dir(o),
                                            o.prefs_dir.empty() ? nw::Prefs::default_folder() : o.prefs_dir);
    (r.ok ? std::cout : std::cerr) << "nightwood: " << r.message << "\n";
    // 3 matches the code a failed scenario gives in a headless run.
    return r.ok ? 0 : 3;
  }
  if (!o.screenshot.empty()) return nw::run_screenshot(o);
  if (o.headless) return nw::run_headless(o, std::cout);
  return nw::run_windowed(o);
}
