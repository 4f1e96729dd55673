#include "platform/audio/quiet_alsa.h"

#include <dlfcn.h>

namespace nw::audio {
namespace {

// alsa-lib's error handler type; the library is reached through dlopen so the
// game does not depend on it where OpenAL uses another output.
using Handler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetHandler = int (*)(Handler);

extern "C" void ignore_alsa_message(const char*, int, const char*, int, const char*, ...) {}

SetHandler set_handler(void* library) {
  return library ? reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler")) : nullptr;
}

}  // namespace

QuietAlsa::QuietAlsa() : library_(dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL)) {
  if (SetHandler set = set_handler(library_)) set(&ignore_alsa_message);
}

QuietAlsa::~QuietAlsa() {
  if (!library_) return;
  // Null puts alsa-lib's default reporter back for everything after the open.
  if (SetHandler set = set_handler(library_)) set(nullptr);
  dlclose(library_);
}

}  // namespace nw::audio
