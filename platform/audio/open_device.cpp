/*
 * Chooses between the OpenAL backend and the silent one, so a failed OpenAL open still yields a
 * device.
 */
#include <iostream>

#include "platform/audio/device.h"
#include "platform/audio/openal_device.h"
#include "platform/audio/silent_device.h"

namespace nw::audio {

std::unique_ptr<Device> open_silent_device(WarningSink warn) { return std::make_unique<SilentDevice>(std::move(warn)); }

std::unique_ptr<Device> open_device(const DeviceOptions& options) {
  WarningSink warn = options.warn;
  // Set before either path, because the fallback warning calls it unchecked.
  if (!warn) warn = [](const std::string& line) { std::cerr << line << '\n'; };
  if (options.silent) return open_silent_device(warn);

  std::string reason;
  // `warn` is copied in, not moved, since the fallback below still needs it.
  if (auto device = OpenALDevice::open(options.openal_device, warn, reason)) return device;
  warn("audio: no sound device (" + reason + "); running silent");
  return open_silent_device(warn);
}

}  // namespace nw::audio
