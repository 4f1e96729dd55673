// Keyframed clips: tracks that drive a transform, the active state or a field
// of a component on the animated object or one of its children, and events
// that call a named operation at a point of the clip.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/reflect.h"

namespace nw {

// What a clip does at its end: stop on its last pose, start over, or keep its
// last pose and keep playing.
enum class WrapMode { Once, Loop, Hold };
const char* wrap_mode_name(WrapMode m);
bool wrap_mode_from_name(std::string_view name, WrapMode* out);

enum class TrackTarget { Position, Rotation, Scale, Active, Field };

struct Track {
  std::string path;       // child path from the animated object; empty = the object itself
  TrackTarget target = TrackTarget::Position;
  std::string component;  // field tracks: the component's type name ("Image")
  std::string field;      // field tracks: the declared field name ("color")
  std::string member;     // optional part of a vector or colour field ("a", "x")
  bool stepped = false;   // each key holds until the next one
  int width = 1;          // floats per key; rotation keys are kept as quaternions (4)
  std::vector<float> times;
  std::vector<float> values;  // `width` floats per key

  // The value at `t` (before the first key: the first; after the last: the last),
  // into out[0 .. width). Rotations are slerped.
  void sample(float t, float* out) const { sample(t, out, stepped); }
  // The same, stepping or not as asked (whole-number and flag fields always step).
  void sample(float t, float* out, bool step) const;
  // "Hinge/rotation", "Image.color.a" — for messages.
  std::string label() const;
};

struct ClipEvent {
  float time = 0;
  std::string op;  // operation called on the scripts of the animated object
  OpArg arg;
};

struct Clip {
  std::string name;
  float length = 0;
  WrapMode wrap = WrapMode::Once;
  std::vector<Track> tracks;
  std::vector<ClipEvent> events;  // in time order
};

// The asset kind "clipset": the clips of one file.
struct ClipSet {
  static const char* asset_kind() { return "clipset"; }
  std::string source;
  std::vector<std::shared_ptr<const Clip>> clips;
  std::shared_ptr<const Clip> find(std::string_view name) const;
};

// Reads a clip set (format in platform/anim/README.md). On a problem: nullptr,
// with `error` naming `source`, the clip, the track and what is wrong.
std::shared_ptr<ClipSet> parse_clipset(const nlohmann::json& doc, const std::string& source, std::string& error);
std::shared_ptr<ClipSet> parse_clipset_text(const std::string& text, const std::string& source, std::string& error);
std::shared_ptr<ClipSet> load_clipset(const std::string& path, std::string& error);

}  // namespace nw
