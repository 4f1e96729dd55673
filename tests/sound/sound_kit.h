// A small world for the sound scripts: sources with shipped clips, and a
// script that calls a fader once per frame the way the game's callers do.
#pragma once

#include <functional>
#include <string>

#include "tests/player/scene_kit.h"

namespace soundkit {

// Runs `each_frame` from its own frame tick, inside the frame like a caller script.
class EachFrame : public nw::Behaviour {
  NW_TYPE(EachFrame, nw::Behaviour)
 public:
  std::function<void()> each_frame;
  void update() override {
    if (each_frame) each_frame();
  }
};

// An object with an audio source playing nothing yet, at `volume`.
inline nw::AudioSource& source_object(nw::World& w, const std::string& name, const std::string& clip_path, float volume) {
  nw::GameObject& o = w.create(name);
  auto& s = o.add_component<nw::AudioSource>();
  s.play_on_awake = false;
  s.set_loop(true);
  s.set_clip(kit::clip(w, clip_path));
  s.set_volume(volume);
  return s;
}

inline EachFrame& caller(nw::World& w) { return w.create("Caller").add_component<EachFrame>(); }

}  // namespace soundkit
