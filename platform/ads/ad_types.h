// Plain data the advertising service hands out: what an event carries, what
// the substitute's card shows, and the record of calls and events.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nw {

enum class AdEventKind : uint8_t {
  InitSuccess,
  InitFailed,
  Loaded,
  LoadFailed,
  Displayed,
  DisplayFailed,
  Clicked,
  Closed,
  InfoChanged,
};
// "init_success", "loaded", "load_failed", "displayed", ... as the record writes them.
const char* ad_event_name(AdEventKind kind);

enum class AdErrorCode : uint8_t {
  None,
  NotInitialised,  // load before the service has started
  BadAppKey,       // initialise with a key the service does not know
  LoadFailed,      // no advert could be fetched
  NotReady,        // show with no loaded advert
  AlreadyShowing,  // show while this advert is up
  ScreenBusy,      // show while another advert or the test suite covers the screen
  DisplayFailed,   // the advert was ready but could not be put on the screen
};

struct AdError {
  AdErrorCode code = AdErrorCode::None;
  std::string message;
};

// Which advert an event is about. The game never reads it; tests and logs do.
struct AdInfo {
  int ad = 0;  // the interstitial's serial number, 1 and up
  std::string ad_unit_id;
  std::string network;  // the backend that served it
};

// Carried by the initialisation-success event.
struct AdConfig {
  std::string app_key;
  std::string network;
};

// What covers the screen while the substitute shows something. The renderer
// draws it over everything; `seconds_left` counts down for adverts (0 for the
// test suite, which stays until tapped).
enum class AdCardKind : uint8_t { None, Advert, TestSuite };
struct AdCard {
  bool visible = false;
  AdCardKind kind = AdCardKind::None;
  std::string title;
  std::string text;  // may hold line breaks
  std::string hint;  // how to close it
  float seconds_left = 0;
};

// One call the game made, with its arguments as text ("true"/"false" for flags).
struct AdCall {
  uint64_t frame = 0;
  std::string op;  // "set_consent", "set_metadata", "set_pause_game", "init", "launch_test_suite",
                   // "create_interstitial", "load", "is_ready", "show"
  int ad = 0;      // the interstitial's serial, 0 for calls on the service
  std::vector<std::string> args;
};

// One event raised to the game, at the frame it was raised.
struct AdEventRecord {
  uint64_t frame = 0;
  AdEventKind kind = AdEventKind::Loaded;
  int ad = 0;
  std::string detail;  // the error message of failure events
};

}  // namespace nw
