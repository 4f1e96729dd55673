/*
 * Reads the command line into an `Options` in one pass from left to right and stops at the first
 * bad argument. Values read before that point stay in `o`, so callers should not use it after a
 * failure. A repeated option replaces its earlier value, except `--set`, which collects them in
 * order. The usage text repeats defaults by hand and has to be changed together with the parser.
 */
#include "app/options.h"

#include <cstdio>
#include <cstdlib>

namespace nw {

const char* usage_text() {
  return "usage: nightwood [options]\n"
         "  (no options)            play in a window\n"
         "  --headless              run without window or sound, fixed frame time\n"
         "  --scenario FILE         timed input and probes (headless); see README\n"
         "  --seconds S             headless run length without a scenario (default 10)\n"
         "  --seed N                random seed (default 1)\n"
         "  --dt SECONDS            headless frame time (default 1/60)\n"
         "  --scene NAME            start in this scene instead of build index 0\n"
         "  --data DIR              folder holding scenes/ and assets/\n"
         "  --prefs DIR             preference folder (default ~/.local/share/nightwood)\n"
         "  --settings FILE         settings file (default: settings.json in the data folder)\n"
         "  --set KEY=VALUE         override one setting\n"
         "  --screenshot FILE.png   render offscreen and write a PNG\n"
         "  --frames N              frames to run before the screenshot (default 30)\n"
         "  --size WxH              screenshot / window size (default 1280x720)\n"
         "  --record FILE           record this desktop session\n"
         "  --replay FILE           replay a recorded session headless and check its state\n"
         "  --quiet                 only warnings and errors on stderr\n"
         "  --print-settings        print every setting with its default and meaning\n"
         "  --measure-fps           with --screenshot: render every frame and print the frame rate\n";
}

bool parse_options(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Advances the loop index, so the value is not read again as an option. The next word is taken
    // whatever it looks like: `--scene --quiet` asks for a scene called "--quiet". A null result
    // means `error` is set and the caller must return false.
    auto need = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        error = a + " needs " + what;
        return nullptr;
      }
      return argv[++i];
    };
    auto number = [&](const char* v, double& out) {
      char* end = nullptr;
      out = std::strtod(v, &end);
      // `strtod` stops at the first character it cannot use, so the whole text must be consumed:
      // "1e3" gives 1000, but "10s" is refused. Ranges are left to the caller.
      if (!end || *end) {
        error = a + ": \"" + v + "\" is not a number";
        return false;
      }
      return true;
    };
    double d = 0;
    const char* v = nullptr;
    // The flag options only record the wish and parsing goes on, so `--help` followed by an
    // unknown option is still an error.
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--headless") o.headless = true;
    else if (a == "--quiet") o.quiet = true;
    else if (a == "--print-settings") o.print_settings = true;
    else if (a == "--measure-fps") o.measure_fps = true;
    else if (a == "--scenario") { if (!(v = need("a file"))) return false; o.scenario = v; o.headless = true; }
    else if (a == "--seconds") { if (!(v = need("seconds")) || !number(v, o.seconds)) return false; }
    else if (a == "--seed") {
      // A missing or malformed value has already set a more exact message, which is kept; only a
      // negative number gets this one.
      if (!(v = need("a number")) || !number(v, d) || d < 0) { if (error.empty()) error = "--seed must be >= 0"; return false; }
      o.seed = static_cast<uint64_t>(d);
      o.seed_given = true;
    }
    else if (a == "--dt") {
      if (!(v = need("seconds")) || !number(v, d)) return false;
      // Zero must be refused because the headless loop derives its time from `dt` and would not
      // reach its limit.
      if (d <= 0 || d > 1) { error = "--dt must be in (0, 1]"; return false; }
      o.dt = static_cast<float>(d);
    }
    else if (a == "--scene") { if (!(v = need("a scene name"))) return false; o.scene = v; }
    else if (a == "--data") { if (!(v = need("a folder"))) return false; o.data_dir = v; }
    else if (a == "--prefs") { if (!(v = need("a folder"))) return false; o.prefs_dir = v; }
    else if (a == "--settings") { if (!(v = need("a file"))) return false; o.settings_file = v; }
    else if (a == "--set") { if (!(v = need("KEY=VALUE"))) return false; o.set.push_back(v); }
    else if (a == "--screenshot") { if (!(v = need("a PNG file"))) return false; o.screenshot = v; }
    else if (a == "--frames") {
      if (!(v = need("a number")) || !number(v, d)) return false;
      // The fraction is dropped, so 12.9 gives 12.
      o.frames = static_cast<int>(d);
    }
    else if (a == "--size") {
      if (!(v = need("WxH"))) return false;
      int w = 0, h = 0;
      // Both numbers must be read and lie within 16 to 8192; "800" alone fills only one and fails.
      // The options are written after the check, so width and height change together or not at
      // all.
      if (std::sscanf(v, "%dx%d", &w, &h) != 2 || w < 16 || h < 16 || w > 8192 || h > 8192) {
        error = "--size must look like 1280x720";
        return false;
      }
      o.width = w;
      o.height = h;
    }
    else if (a == "--record") { if (!(v = need("a file"))) return false; o.record = v; }
    else if (a == "--replay") { if (!(v = need("a file"))) return false; o.replay = v; o.headless = true; }
    else {
      // There are no positional arguments, so a bare file name ends up here too.
      error = "unknown option " + a;
      return false;
    }
  }
  return true;
}

}  // namespace nw
