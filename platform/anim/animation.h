// The Animation component: named clip states on an object, played, cross-faded
// and stopped by scripts, advanced in game time by the animation module.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/clip.h"
#include "platform/core/component.h"

namespace nw {

class AnimChannel;
class Animation;

// One clip on one Animation. Scripts set `speed` and read or set `time`.
class AnimationState {
 public:
  float speed = 1;
  float time = 0;  // seconds into the clip
  WrapMode wrap = WrapMode::Once;

  const std::string& name() const { return clip_->name; }
  float length() const { return clip_->length; }
  float normalized_time() const { return clip_->length > 0 ? time / clip_->length : 0; }
  float weight() const { return weight_; }
  bool playing() const { return enabled_; }
  const Clip& clip() const { return *clip_; }

 private:
  friend class Animation;
  std::shared_ptr<const Clip> clip_;
  bool enabled_ = false;
  bool fresh_ = false;  // nothing of this pass has run yet
  float weight_ = 0, target_ = 0, fade_speed_ = 0;
  std::vector<int> channels_;  // channel of each track; -1 until bound
};

class Animation : public Component {
  NW_TYPE(Animation, Component)
 public:
  Asset<ClipSet> clips;             // the clip set file ("assets/anim/door.json")
  std::string clip;                 // the default clip
  bool play_automatically = true;   // plays `clip` at start-up

  Animation();
  ~Animation() override;
  void describe(Describe& d) override;
  void start() override;
  void on_enable() override;
  void on_disable() override;

  // Plays a clip from its start (or goes on if it is playing) and stops the
  // object's other clips. False, with a warning logged once, for an unknown clip.
  bool play(std::string_view name);
  bool play();  // the default clip
  // Blends from the current pose into the clip over `fade_length` seconds of
  // game time; the other clips fade out and stop.
  bool cross_fade(std::string_view name, float fade_length = 0.3f);
  void stop();
  void stop(std::string_view name);
  // True from the frame in which play is called; a clip that is fading out
  // counts until its weight reaches 0.
  bool is_playing(std::string_view name) const;
  bool is_playing() const;
  // Seconds; 0 for an unknown clip.
  float length(std::string_view name) const;
  // The state of a clip, or nullptr.
  AnimationState* find_state(std::string_view name);
  // The state of a clip; an unknown clip is a missing reference (the step ends).
  AnimationState& state(std::string_view name);
  AnimationState& operator[](std::string_view name) { return state(name); }
  std::vector<std::string> clip_names() const;

  // Clips made in code join those of the clip set (a clip of the same name replaces it).
  void add_clip(std::shared_ptr<const Clip> c);
  // Advances every playing clip by `dt` seconds, applies the pose and fires the
  // events passed. The animation module calls it once per frame.
  void advance(float dt);

 private:
  struct PendingEvent {
    const ClipEvent* event;
    std::shared_ptr<const Clip> clip;
  };
  void sync_states() const;
  AnimationState* lookup(std::string_view name) const;
  AnimationState* require(std::string_view name, const char* what);
  void start_state(AnimationState& s);
  void stop_state(AnimationState& s);
  void bind_state(AnimationState& s);
  AnimChannel* channel_for(AnimationState& s, size_t track);
  void advance_time(AnimationState& s, float d, std::vector<PendingEvent>& out, bool& finished);
  void warn_once(const std::string& key, const std::string& text);

  mutable std::vector<std::unique_ptr<AnimationState>> states_;
  mutable const ClipSet* synced_set_ = nullptr;
  std::vector<std::shared_ptr<const Clip>> own_clips_;
  std::vector<std::unique_ptr<AnimChannel>> channels_;
  std::set<std::string> warned_;
  bool registered_ = false;
};

}  // namespace nw
