// While one is alive, alsa-lib's own error messages are muted. OpenAL Soft's
// ALSA output reports a machine without a sound card as eight lines of alsa
// internals on standard error; the device's single warning says it instead.
#pragma once

namespace nw::audio {

class QuietAlsa {
 public:
  QuietAlsa();
  ~QuietAlsa();
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;

 private:
  void* library_ = nullptr;
};

}  // namespace nw::audio
