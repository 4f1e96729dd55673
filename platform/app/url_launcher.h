// How a web address leaves the game. The app picks one: the desktop hands it
// to the system's opener as a separate program; headless runs and tests only
// write it down, so nothing outside the process is ever started by a test.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace nw {

class Log;

struct LaunchResult {
  bool ok = false;
  std::string error;  // why it failed, for the log
};

class UrlLauncher {
 public:
  virtual ~UrlLauncher() = default;
  // `url` has already been checked by the caller.
  virtual LaunchResult open(const std::string& url) = 0;
  // Once a frame: collects finished helper programs and reports failed ones.
  virtual void poll(Log& log) {}
};

// Headless and tests: keeps the addresses, starts nothing.
class RecordingLauncher : public UrlLauncher {
 public:
  LaunchResult open(const std::string& url) override;
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

// Desktop: runs `program url` with posix_spawnp and an argument array, never
// through a shell, so nothing in the address can be read as a command. The
// game does not wait for it; finished children are reaped by poll().
class SpawnLauncher : public UrlLauncher {
 public:
  explicit SpawnLauncher(std::string program = "xdg-open");
  ~SpawnLauncher() override;
  LaunchResult open(const std::string& url) override;
  void poll(Log& log) override;
  const std::string& program() const { return program_; }
  // Helper programs started and not yet finished.
  size_t running() const { return children_.size(); }

 private:
  struct Child {
    pid_t pid;
    std::string url;
  };
  std::string program_;
  std::vector<Child> children_;
};

}  // namespace nw
