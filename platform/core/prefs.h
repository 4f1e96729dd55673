// Integer preferences by string key, kept across runs in one small JSON file.
// A key never written reads 0. Every write replaces the file atomically
// (temporary file, flush, rename), so a crash mid-write never tears it.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace nw {

class Log;

class Prefs {
 public:
  Prefs() = default;
  // Reads `file`; an unreadable or corrupt file is reported once to `log` and read as empty.
  void open(std::string file, Log* log);
  int get_int(std::string_view key, int fallback = 0) const;
  void set_int(std::string_view key, int value);
  bool has_key(std::string_view key) const;
  const std::string& file() const { return file_; }
  // Where preferences live when nothing else is given: $XDG_DATA_HOME/nightwood
  // (or ~/.local/share/nightwood).
  static std::string default_folder();

 private:
  bool save();
  std::string file_;
  std::map<std::string, int, std::less<>> values_;
  Log* log_ = nullptr;
  bool reported_write_error_ = false;
};

}  // namespace nw
