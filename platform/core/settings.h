// The game's settings file: advertising keys and unit ids, web addresses, the
// live-build switch, subtitles and graphics options. Every key has a
// documented default (settings.defaults.json beside the game) and is checked
// at start-up; a bad value is reported with the file and key, and the default
// is used instead.
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace nw {

class Settings {
 public:
  Settings();
  // Reads overrides from `file` (missing file: defaults). Returns the problems found.
  std::vector<std::string> load(const std::string& file);
  // Applies "key=value" from the command line (value parsed as JSON, else as a string).
  std::vector<std::string> set_from_text(const std::string& key_equals_value);

  std::string get_string(const std::string& key) const;
  bool get_bool(const std::string& key) const;
  double get_number(const std::string& key) const;
  int get_int(const std::string& key) const { return static_cast<int>(get_number(key)); }
  // For tests and tools; the value must pass the key's check.
  bool set(const std::string& key, const nlohmann::json& value, std::string* why = nullptr);
  const nlohmann::json& values() const { return values_; }
  // Every key with its default and meaning, as the defaults file documents them.
  nlohmann::json describe() const;

  struct Key {
    nlohmann::json fallback;
    std::string meaning;
    std::function<bool(const nlohmann::json&)> check;
    std::string expected;
  };
  static const std::map<std::string, Key>& keys();

 private:
  nlohmann::json values_;
};

// The checks, public so other code can reuse them.
bool is_lower_hex(const std::string& s, size_t length);
bool is_lower_alnum(const std::string& s, size_t length);
bool is_web_address(const std::string& s);

}  // namespace nw
