// The debug log. Every line is kept in memory (tests read it) and, above the
// echo level, written to stderr.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nw {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  void write(LogLevel level, std::string_view text);
  void debug(std::string_view text) { write(LogLevel::Debug, text); }
  void info(std::string_view text) { write(LogLevel::Info, text); }
  void warning(std::string_view text) { write(LogLevel::Warning, text); }
  void error(std::string_view text) { write(LogLevel::Error, text); }

  const std::vector<LogLine>& lines() const { return lines_; }
  // How many kept lines equal `text` exactly.
  int count(std::string_view text) const;
  bool contains(std::string_view fragment) const;
  void clear() { lines_.clear(); }
  // Lines at or above this level are echoed to stderr (default: Info).
  void set_echo_level(LogLevel level) { echo_level_ = level; }
  // Keeps memory flat over long runs: only the newest lines are kept.
  void set_capacity(size_t lines) { capacity_ = lines; }

 private:
  std::vector<LogLine> lines_;
  LogLevel echo_level_ = LogLevel::Info;
  size_t capacity_ = 20000;
};

}  // namespace nw
