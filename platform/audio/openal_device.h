// The OpenAL Soft backend. It renders what the shared clock decides; every
// source is placed relative to a listener kept at OpenAL's origin, which is
// how 2D, 3D and blended voices come out of one code path.
#pragma once

#include <map>
#include <memory>
#include <utility>

#include "platform/audio/mixer.h"
#include <AL/alc.h>

namespace nw::audio {

class OpenALDevice final : public Mixer {
 public:
  // Opens `device_name` (empty: the default output); on failure returns null
  // and sets `reason`.
  static std::unique_ptr<OpenALDevice> open(const std::string& device_name, WarningSink warn, std::string& reason);
  ~OpenALDevice() override;

  std::string_view backend_name() const override { return "OpenAL Soft"; }

  // What OpenAL itself reports for the voice's own clip: "playing", "paused",
  // "stopped", "initial", or "none" when it holds no source. For tests.
  std::string source_state(VoiceId voice);

 private:
  OpenALDevice(ALCdevice* device, ALCcontext* context, WarningSink warn);

  void on_start(Voice& v, Layer& layer) override;
  void on_stop(Layer& layer) override;
  void on_hold(Layer& layer, bool held) override;
  void on_seek(Layer& layer) override;
  void on_frame() override;

  void bind();
  unsigned buffer_for(const ClipPtr& clip, bool mono);
  unsigned take_source();
  void apply(const Voice& v, const Layer& layer);
  void check_connection();

  ALCdevice* device_;
  ALCcontext* context_;
  struct Buffer {
    std::weak_ptr<const Clip> clip;
    unsigned id = 0;
  };
  std::map<std::pair<const Clip*, bool>, Buffer> buffers_;
  std::vector<unsigned> spare_sources_;
  bool out_of_sources_warned_ = false;
  bool lost_ = false;  // the output went away (unplugged): keep the clock, render nothing
};

}  // namespace nw::audio
