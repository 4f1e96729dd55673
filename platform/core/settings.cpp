/*
 * Keeps a table of known settings, each with a default, a description, a validity test and a
 * wording of what is expected, and holds the current values as one flat JSON object under dotted
 * names. Construction copies the defaults in; after that, values from a file or from key=value
 * text all pass through set(), which consults the table before storing. Problems come back as text
 * rather than exceptions, and a refused entry leaves the value already held. The typed getters
 * read the stored values, while describe() reports the table itself.
 */
#include "platform/core/settings.h"

#include <fstream>

namespace nw {

using json = nlohmann::json;

// The length must match exactly and capitals fail: with length 8, "5f3c9a1e" passes, but
// "5F3C9A1E" and "5f3c9a1" do not.
bool is_lower_hex(const std::string& s, size_t length) {
  if (s.size() != length) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

bool is_lower_alnum(const std::string& s, size_t length) {
  if (s.size() != length) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

bool is_web_address(const std::string& s) {
  auto starts = [&](const char* p) { return s.rfind(p, 0) == 0; };
  size_t skip = starts("https://") ? 8 : starts("http://") ? 7 : 0;
  if (skip == 0 || s.size() <= skip) return false;
  for (char c : s)
    if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '\'' || c == '`' || c == '\\' || c == 0x7f) return false;
  return true;
}

// Built once, on the first call, and shared by all Settings objects. A new entry here is enough
// for the constructor, set() and describe() to know it. Defaults are stored without running their
// check, so a new default must be kept valid by hand. A check has to test the JSON type before
// calling get, because get throws on a type that doesn't convert.
const std::map<std::string, Settings::Key>& Settings::keys() {
  auto str = [](const json& v) { return v.is_string(); };
  auto boolean = [](const json& v) { return v.is_boolean(); };
  static const std::map<std::string, Key> k = {
      {"ads.app_key", {"5f3c9a1e", "application key that identifies the game to the advertising service",
                       [](const json& v) { return v.is_string() && is_lower_hex(v.get<std::string>(), 8); },
                       "8 lowercase hexadecimal characters"}},
      {"ads.interstitial_unit_id", {"nightwoodinter01", "advert-unit identifier of the interstitial advert",
                                    [](const json& v) { return v.is_string() && is_lower_alnum(v.get<std::string>(), 16); },
                                    "16 lowercase letters and digits"}},
      {"ads.live_build", {false, "a live build: no test metadata, no test-suite button", boolean, "true or false"}},
      {"ads.substitute_mode", {"ready", "local advertising substitute: ready, never_ready, load_fails, display_fails",
                               [](const json& v) {
                                 if (!v.is_string()) return false;
                                 auto s = v.get<std::string>();
                                 return s == "ready" || s == "never_ready" || s == "load_fails" || s == "display_fails";
                               },
                               "one of ready, never_ready, load_fails, display_fails"}},
      {"ads.substitute_ready_delay", {1.0, "seconds until a substitute advert is ready",
                                      [](const json& v) { return v.is_number() && v.get<double>() >= 0; }, "a number >= 0"}},
      {"ads.substitute_show_seconds", {4.0, "seconds the substitute's advert card stays up (a tap closes it sooner)",
                                       [](const json& v) { return v.is_number() && v.get<double>() > 0; }, "a number > 0"}},
      {"web.maker_page", {"https://nightwood.example/", "the maker's web page (privacy information)",
                          [](const json& v) { return v.is_string() && is_web_address(v.get<std::string>()); },
                          "an http or https address"}},
      {"web.more_games_page", {"https://nightwood.example/games", "the store's page of the maker's games",
                               [](const json& v) { return v.is_string() && is_web_address(v.get<std::string>()); },
                               "an http or https address"}},
      {"game.subtitles", {true, "show the recordings' words as captions while they play", boolean, "true or false"}},
      {"graphics.fullscreen", {false, "start in full screen", boolean, "true or false"}},
      {"graphics.vsync", {true, "wait for the vertical blank (the game may switch it off)", boolean, "true or false"}},
      {"graphics.msaa", {4, "anti-aliasing samples (0, 2, 4 or 8)",
                         [](const json& v) { return v.is_number_integer() && (v == 0 || v == 2 || v == 4 || v == 8); },
                         "0, 2, 4 or 8"}},
      {"graphics.render_scale", {0.0, "size of the 3D pass as a fraction of the screen (0: automatic, half on software rasterisers)",
                                 [](const json& v) { return v.is_number() && (v.get<double>() == 0 || (v.get<double>() >= 0.25 && v.get<double>() <= 1)); },
                                 "0, or a number from 0.25 to 1"}},
      {"graphics.width", {1280, "window width", [](const json& v) { return v.is_number_integer() && v.get<int>() >= 160; }, "an integer >= 160"}},
      {"graphics.height", {720, "window height", [](const json& v) { return v.is_number_integer() && v.get<int>() >= 120; }, "an integer >= 120"}},
      {"nav.agent_radius", {0.4, "navigation agent radius in metres", [](const json& v) { return v.is_number() && v.get<double>() > 0; }, "a number > 0"}},
      {"nav.agent_height", {1.8, "navigation agent height in metres", [](const json& v) { return v.is_number() && v.get<double>() > 0; }, "a number > 0"}},
      {"audio.enabled", {true, "open a sound device (off: run silent)", boolean, "true or false"}},
  };
  (void)str;
  return k;
}

Settings::Settings() {
  values_ = json::object();
  for (auto& [name, key] : keys()) values_[name] = key.fallback;
}

// Returns false for an unknown key or a value its check refuses, leaving the stored values
// untouched. `why` may be null; it is written only on failure.
bool Settings::set(const std::string& key, const json& value, std::string* why) {
  auto it = keys().find(key);
  if (it == keys().end()) {
    if (why) *why = "unknown setting \"" + key + "\"";
    return false;
  }
  // Setting graphics.msaa to 3, for example, gives: setting "graphics.msaa" must be 0, 2, 4 or 8,
  // got 3.
  if (!it->second.check(value)) {
    if (why) *why = "setting \"" + key + "\" must be " + it->second.expected + ", got " + value.dump();
    return false;
  }
  values_[key] = value;
  return true;
}

// Entries are applied one by one, so a bad one is reported while the good ones still take effect.
// An empty result means no problems, which includes a file that can't be opened.
std::vector<std::string> Settings::load(const std::string& file) {
  std::vector<std::string> problems;
  std::ifstream in(file);
  if (!in) return problems;  // no file: defaults
  // The false argument turns parse exceptions off; malformed text yields a discarded value, tested
  // next.
  json j = json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    problems.push_back(file + ": not a JSON object; using the default settings");
    return problems;
  }
  // Accept both {"ads.app_key": ...} and nested {"ads": {"app_key": ...}}.
  json flat = json::object();
  // Flattens one level only: {"graphics": {"vsync": false}} becomes graphics.vsync, and an object
  // nested deeper stays an object, which the checks refuse. Keys iterate in sorted order, "ads"
  // before "ads.app_key", so when a file has both forms of a setting the dotted one wins.
  for (auto& [k, v] : j.items()) {
    if (v.is_object())
      for (auto& [k2, v2] : v.items()) flat[k + "." + k2] = v2;
    else
      flat[k] = v;
  }
  for (auto& [k, v] : flat.items()) {
    // Skips "_note" at the top level and "ads._note" from inside a group; set() would report them
    // as unknown settings.
    if (k.rfind("_", 0) == 0 || k.find("._") != std::string::npos) continue;  // comments
    std::string why;
    if (!set(k, v, &why)) problems.push_back(file + ": " + why + "; using the default");
  }
  return problems;
}

// Splits at the first '=', so the value may itself contain '=' signs. An empty result means the
// setting was stored.
std::vector<std::string> Settings::set_from_text(const std::string& kv) {
  size_t eq = kv.find('=');
  if (eq == std::string::npos) return {"setting \"" + kv + "\" must be written key=value"};
  std::string key = kv.substr(0, eq), text = kv.substr(eq + 1);
  json v = json::parse(text, nullptr, false);
  // Text that isn't JSON is taken as a plain string, so ads.substitute_mode=ready needs no quotes,
  // while graphics.vsync=false arrives as a boolean. A string that would read as JSON, such as an
  // all-digit ads.app_key, must be given in double quotes.
  if (v.is_discarded()) v = text;
  std::string why;
  if (!set(key, v, &why)) return {why};
  return {};
}

// Like the other getters, falls back to an empty value instead of throwing when the key is missing
// or holds another type.
std::string Settings::get_string(const std::string& key) const {
  auto it = values_.find(key);
  return it != values_.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool Settings::get_bool(const std::string& key) const {
  auto it = values_.find(key);
  return it != values_.end() && it->is_boolean() && it->get<bool>();
}

// Integers count as numbers too, so the default graphics.msaa of 4 reads as 4.0.
double Settings::get_number(const std::string& key) const {
  auto it = values_.find(key);
  return it != values_.end() && it->is_number() ? it->get<double>() : 0.0;
}

// Gives the defaults, not the values currently set.
json Settings::describe() const {
  json out = json::object();
  for (auto& [name, key] : keys()) out[name] = {{"default", key.fallback}, {"meaning", key.meaning}, {"expected", key.expected}};
  return out;
}

}  // namespace nw
