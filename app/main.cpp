// nightwood: plays the game in a window, or runs it headless for tests and tools.
#include <iostream>

#include "app/desktop.h"
#include "app/headless.h"
#include "app/options.h"

int main(int argc, char** argv) {
  nw::Options o;
  std::string error;
  if (!nw::parse_options(argc, argv, o, error)) {
    std::cerr << "nightwood: " << error << "\n" << nw::usage_text();
    return 2;
  }
  if (o.help) {
    std::cout << nw::usage_text();
    return 0;
  }
  if (!o.screenshot.empty()) return nw::run_screenshot(o);
  if (o.headless) return nw::run_headless(o, std::cout);
  return nw::run_windowed(o);
}
