/*
 * Stores log lines in memory up to a capacity and echoes the more severe ones to stderr.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace nw {

void Log::write(LogLevel level, std::string_view text) {
  if (lines_.size() >= capacity_) lines_.erase(lines_.begin(), lines_.begin() + capacity_ / 2);
  lines_.push_back({level, std::string(text)});
  if (level >= echo_level_) {
    // Indexed by LogLevel, so the order must match the enum.
    static const char* names[] = {"debug", "info", "warning", "error"};
    std::fprintf(stderr, "[%s] %.*s\n", names[static_cast<int>(level)], static_cast<int>(text.size()),
                 text.data());
  }
}

int Log::count(std::string_view text) const {
  int n = 0;
  for (const auto& l : lines_) n += l.text == text;
  return n;
}

bool Log::contains(std::string_view fragment) const {
  for (const auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace nw
