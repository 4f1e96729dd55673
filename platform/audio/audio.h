// The audio module: what the engine's sound components build on.
//   clips   load_clip() / decode_clip()  -> ClipLoad {clip, error}
//   device  open_device() -> Device: voices, one-shots, sounds at a point,
//           the listener (place, master volume, global pause), update(dt)
#pragma once

#include "platform/audio/clip.h"
#include "platform/audio/device.h"
