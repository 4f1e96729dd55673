/*
 * Hands web addresses to a separate opener program, or only records them. SpawnLauncher::open()
 * starts the child and remembers its pid and address; poll() later checks the remembered children
 * without blocking, logs failures and forgets those that have ended. An ok result from open()
 * therefore means only that the program started.
 */
#include "platform/app/url_launcher.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/core/log.h"

extern char** environ;

namespace nw {

LaunchResult RecordingLauncher::open(const std::string& url) {
  opened_.push_back(url);
  return {true, {}};
}

SpawnLauncher::SpawnLauncher(std::string program) : program_(std::move(program)) {}

SpawnLauncher::~SpawnLauncher() {
  // Never block the exit on a browser; children still running are adopted by init.
  for (const Child& c : children_) ::waitpid(c.pid, nullptr, WNOHANG);
}

LaunchResult SpawnLauncher::open(const std::string& url) {
  // argv takes writable char pointers, so both strings are copied into locals first.
  std::string prog = program_, arg = url;
  char* argv[] = {prog.data(), arg.data(), nullptr};
  pid_t pid = 0;
  int rc = ::posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ);
  // posix_spawnp returns the error number itself, so rc and not errno goes to strerror.
  if (rc != 0) return {false, "cannot start \"" + program_ + "\": " + std::strerror(rc)};
  children_.push_back({pid, url});
  return {true, {}};
}

void SpawnLauncher::poll(Log& log) {
  for (size_t i = 0; i < children_.size();) {
    int status = 0;
    pid_t r = ::waitpid(children_[i].pid, &status, WNOHANG);
    if (r == 0 || (r < 0 && errno == EINTR)) {
      ++i;
      continue;
    }
    if (r > 0 && WIFEXITED(status) && WEXITSTATUS(status) != 0)
      log.warning("app: \"" + program_ + "\" could not open " + children_[i].url + " (exit status " +
                  std::to_string(WEXITSTATUS(status)) + ")");
    else if (r > 0 && WIFSIGNALED(status))
      log.warning("app: \"" + program_ + "\" was stopped by signal " + std::to_string(WTERMSIG(status)) +
                  " while opening " + children_[i].url);
    // Erasing moves the next child into slot i, so i stays put.
    children_.erase(children_.begin() + static_cast<long>(i));
  }
}

}  // namespace nw
