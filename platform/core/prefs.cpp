/*
 * Keeps integers in a sorted map and mirrors that map to one JSON file. open() replaces the map
 * with the file's contents, lookups are answered from memory, and set_int() changes the map and
 * then has save() rewrite the whole file. Until open() has been given a non-empty path, the store
 * lives in memory only.
 */
#include "platform/core/prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/log.h"

namespace nw {

std::string Prefs::default_folder() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/nightwood";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/nightwood";
  return ".";
}

void Prefs::open(std::string file, Log* log) {
  file_ = std::move(file);
  log_ = log;
  values_.clear();
  std::ifstream in(file_, std::ios::binary);
  if (!in) return;  // first run: nothing stored yet
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  if (text.empty()) return;
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
  // tests.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    if (log_) log_->warning("prefs: " + file_ + " is not a valid preferences file; starting with no preferences");
    return;
  }
  for (auto& [k, v] : j.items()) {
    // A skipped key never enters the map, so the next save() writes the file without it.
    if (v.is_number_integer()) values_[k] = v.get<int>();
    else if (log_) log_->warning("prefs: " + file_ + ": key \"" + k + "\" is not an integer; ignored");
  }
}

int Prefs::get_int(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

bool Prefs::has_key(std::string_view key) const { return values_.find(key) != values_.end(); }

void Prefs::set_int(std::string_view key, int value) {
  values_[std::string(key)] = value;
  save();
}

bool Prefs::save() {
  if (file_.empty()) return true;  // in-memory store (tests)
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : values_) j[k] = v;
  std::string text = j.dump(2) + "\n";
  std::error_code ec;
  std::filesystem::path p(file_);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  // The process id keeps two running copies from sharing a temporary file, and staying in the same
  // folder lets rename() replace the target in one step.
  std::string tmp = file_ + ".tmp" + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0;
  size_t done = 0;
  // write() may take fewer bytes than asked, so the loop continues from done and retries when a
  // signal interrupts it.
  while (ok && done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += static_cast<size_t>(n);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (fd >= 0) ::close(fd);
  if (ok && std::rename(tmp.c_str(), file_.c_str()) != 0) ok = false;
  if (!ok) {
    // Copied before unlink(), which can overwrite errno.
    std::string why = std::strerror(errno);
    ::unlink(tmp.c_str());
    if (log_ && !reported_write_error_) log_->error("prefs: cannot write " + file_ + ": " + why);
    reported_write_error_ = true;
  }
  return ok;
}

}  // namespace nw
