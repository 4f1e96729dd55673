/*
 * Plays keyframed clips on one object. Each clip has a state with its time, weight and fade, and
 * states whose tracks drive the same target share a channel, where their samples are blended.
 * play, cross_fade and stop set the states up; advance, called once per frame, moves fades and
 * times, blends the pose, stops finished clips and sends the clip events last. States are matched
 * to the clip set on demand by sync_states, so a lookup by name has to sync first.
 */
#include "platform/anim/animation.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/anim_system.h"
#include "platform/anim/channel.h"
#include "platform/core/world.h"

namespace nw {

// Defined here because the header only forward-declares AnimChannel, and destroying the channel
// list needs the full type.
Animation::Animation() = default;
Animation::~Animation() = default;

void Animation::describe(Describe& d) {
  Super::describe(d);
  d.field("clips", clips).field("clip", clip).field("play_automatically", play_automatically);
}

void Animation::on_enable() {
  anim_system(world()).add(this);
  registered_ = true;
}

void Animation::on_disable() {
  if (registered_) anim_system(world()).remove(this);
  registered_ = false;
}

void Animation::start() {
  // Whatever is already playing by now wins over the default clip.
  if (play_automatically && !clip.empty() && !is_playing()) play(clip);
}

// ------------------------------------------------------------------ states

void Animation::sync_states() const {
  const ClipSet* set = clips.get();
  // Only a change of set does any work. States from an earlier set stay, and one whose name recurs
  // gets the new clip but keeps its time, speed and wrap.
  if (set == synced_set_) return;
  synced_set_ = set;
  if (!set) return;
  for (auto& c : set->clips) {
    AnimationState* s = lookup(c->name);
    if (!s) {
      // Held by pointer so that references given out by state() survive growth of the list; states
      // are never removed.
      states_.push_back(std::make_unique<AnimationState>());
      s = states_.back().get();
      s->wrap = c->wrap;
    } else if (s->clip_ == c) {
      continue;
    }
    s->clip_ = c;
    s->channels_.assign(c->tracks.size(), -1);
  }
}

void Animation::add_clip(std::shared_ptr<const Clip> c) {
  if (!c) return;
  // Syncing first lets the added clip replace one of the same name from the set. Done later, the
  // sync would put the set's clip back over it.
  sync_states();
  own_clips_.push_back(c);
  AnimationState* s = lookup(c->name);
  if (!s) {
    states_.push_back(std::make_unique<AnimationState>());
    s = states_.back().get();
  }
  s->clip_ = c;
  s->wrap = c->wrap;
  s->channels_.assign(c->tracks.size(), -1);
}

AnimationState* Animation::lookup(std::string_view name) const {
  for (auto& s : states_)
    if (s->clip_->name == name) return s.get();
  return nullptr;
}

AnimationState* Animation::find_state(std::string_view name) {
  sync_states();
  return lookup(name);
}

AnimationState* Animation::require(std::string_view name, const char* what) {
  sync_states();
  AnimationState* s = lookup(name);
  // The key is the clip name alone, so a failed play followed by a failed stop of the same name
  // logs one warning.
  if (!s)
    warn_once("clip:" + std::string(name),
              "Animation on \"" + game_object().path() + "\": cannot " + what + " \"" + std::string(name) + "\": no such clip" +
                  (clips.empty() ? " (no clip set)" : " in " + clips.path()));
  return s;
}

AnimationState& Animation::state(std::string_view name) {
  AnimationState* s = require(name, "find");
  if (!s) throw MissingReference("animation clip");
  return *s;
}

std::vector<std::string> Animation::clip_names() const {
  sync_states();
  std::vector<std::string> out;
  for (auto& s : states_) out.push_back(s->clip_->name);
  return out;
}

void Animation::warn_once(const std::string& key, const std::string& text) {
  if (warned_.insert(key).second) world().log().warning(text);
}

void Animation::start_state(AnimationState& s) {
  s.enabled_ = true;
  // Tells advance_time that nothing has run yet, even if the start position is also the end.
  s.fresh_ = true;
  // Backward play begins at the end: at speed -1 a 2-second clip starts at 2. The weight is left
  // at 0 for the caller to raise.
  s.time = s.speed >= 0 ? 0 : s.clip_->length;
  s.weight_ = s.target_ = s.fade_speed_ = 0;
}

void Animation::stop_state(AnimationState& s) {
  s.enabled_ = false;
  s.fresh_ = false;
  s.time = 0;
  s.weight_ = s.target_ = s.fade_speed_ = 0;
}

AnimChannel* Animation::channel_for(AnimationState& s, size_t track) {
  int& idx = s.channels_[track];
  const Track& t = s.clip_->tracks[track];
  // The index is cached per track. A channel made for another clip is reused when it matches,
  // which is what lets two clips blend on one target.
  if (idx < 0) {
    for (size_t i = 0; i < channels_.size(); ++i)
      if (channels_[i]->matches(t)) idx = static_cast<int>(i);
    if (idx < 0) {
      channels_.push_back(std::make_unique<AnimChannel>(t));
      idx = static_cast<int>(channels_.size() - 1);
    }
  }
  AnimChannel* ch = channels_[static_cast<size_t>(idx)].get();
  if (ch->broken()) return nullptr;
  // Also reached when a bound channel has stopped being live, which is then bound again. A failed
  // bind marks it broken so it is not retried every frame; bind_state lifts the mark.
  if (!ch->live()) {
    std::string why;
    if (!ch->bind(game_object(), &why)) {
      ch->set_broken(true);
      warn_once("track:" + ch->label() + ":" + why, "Animation on \"" + game_object().path() + "\": clip \"" + s.clip_->name +
                                                        "\", track \"" + ch->label() + "\": " + why);
      return nullptr;
    }
  }
  return ch;
}

void Animation::bind_state(AnimationState& s) {
  // A target that was missing may exist now (a child added or shown later).
  for (size_t i = 0; i < s.clip_->tracks.size(); ++i) {
    int idx = s.channels_[i];
    if (idx >= 0) channels_[static_cast<size_t>(idx)]->set_broken(false);
    channel_for(s, i);
  }
}

// ------------------------------------------------------------------ control

bool Animation::play(std::string_view name) {
  AnimationState* s = require(name, "play");
  if (!s) return false;
  for (auto& o : states_)
    if (o.get() != s && o->enabled_) stop_state(*o);
  if (!s->enabled_) start_state(*s);
  // Any fade in progress is cut short: a clip caught at weight 0.4 jumps to full.
  s->weight_ = s->target_ = 1;
  s->fade_speed_ = 0;
  bind_state(*s);
  return true;
}

bool Animation::play() {
  if (clip.empty()) {
    warn_once("default", "Animation on \"" + game_object().path() + "\": play without a clip name, and no default clip");
    return false;
  }
  return play(clip);
}

bool Animation::cross_fade(std::string_view name, float fade_length) {
  AnimationState* s = require(name, "cross-fade to");
  if (!s) return false;
  // A length of zero or less gives no usable fade speed, so the switch is immediate.
  if (fade_length <= 0) return play(name);
  bool others_rising = false;
  for (auto& o : states_)
    if (o.get() != s && o->enabled_ && o->target_ > 0) others_rising = true;
  // Asked every frame while it fades in or plays: nothing new to start.
  if (s->enabled_ && s->target_ >= 1 && !others_rising) return true;
  // Bound before the capture below, so the new clip's channels are live and take part in it.
  bind_state(*s);
  for (auto& ch : channels_)
    if (ch->live()) ch->capture_rest();
  if (!s->enabled_) start_state(*s);
  s->target_ = 1;
  // A clip caught while fading out turns round from its present time and weight: at 0.4 with a
  // fade of 0.5 s the speed is 2 per second, and it is full after 0.3 s.
  s->fade_speed_ = 1.0f / fade_length;
  for (auto& o : states_)
    if (o.get() != s && o->enabled_) {
      o->target_ = 0;
      o->fade_speed_ = 1.0f / fade_length;
    }
  return true;
}

void Animation::stop() {
  for (auto& s : states_)
    if (s->enabled_) stop_state(*s);
}

void Animation::stop(std::string_view name) {
  if (AnimationState* s = require(name, "stop")) stop_state(*s);
}

bool Animation::is_playing(std::string_view name) const {
  sync_states();
  AnimationState* s = lookup(name);
  return s && s->enabled_;
}

// Needs no sync, since any state a sync would add starts out disabled.
bool Animation::is_playing() const {
  for (auto& s : states_)
    if (s->enabled_) return true;
  return false;
}

float Animation::length(std::string_view name) const {
  sync_states();
  AnimationState* s = lookup(name);
  return s ? s->length() : 0;
}

// ------------------------------------------------------------------ the frame

namespace {

// Fifty frames of 0.02 s make a second whatever float rounding says, so a
// one-second clip ends in its fiftieth frame.
constexpr float kEndSlack = 1e-5f;

// Events with lo < t < hi, plus the ends asked for, in time order.
void collect(const Clip& c, float lo, float hi, bool with_lo, bool with_hi, std::vector<const ClipEvent*>& out) {
  // Nothing is sorted here; the time order is that of c.events.
  for (const ClipEvent& e : c.events)
    if ((e.time > lo || (with_lo && e.time == lo)) && (e.time < hi || (with_hi && e.time == hi))) out.push_back(&e);
}

}  // namespace

// Moves one state by d, already scaled by speed and negative for backward play, and appends the
// events passed to out. finished is raised only for WrapMode::Once; any other wrap that does not
// loop stays enabled and holds its end pose.
void Animation::advance_time(AnimationState& s, float d, std::vector<PendingEvent>& out, bool& finished) {
  // fresh_ stays set on a zero step, so an event at the very start still waits for the first real
  // one.
  if (d == 0) return;
  const Clip& c = *s.clip_;
  const float L = c.length;
  std::vector<const ClipEvent*> hits;
  bool once = s.wrap == WrapMode::Once;
  float a = std::clamp(s.time, 0.0f, L);
  if (s.wrap == WrapMode::Loop && L <= 0) {
    // A loop of no length would never use up its step below, so it is handled apart and sends its
    // events once per start.
    if (s.fresh_) collect(c, 0, 0, true, true, hits);
    s.time = 0;
  } else if (d > 0) {
    // Forward: each pass covers [start, end), and its last stretch includes the end.
    if (s.wrap == WrapMode::Loop) {
      // Length 1, a at 0.9 and a step of 0.3: b is 1.2, so [0.9, 1] is collected, then a becomes
      // 0, b becomes 0.2 and [0, 0.2) follows.
      float b = a + d;
      for (int passes = 0; b >= L - kEndSlack; ++passes) {
        // Events of the passes skipped here are not sent.
        if (passes == 64) {  // a huge step over a short loop: skip ahead
          b = std::fmod(b, L);
          break;
        }
        collect(c, a, L, true, true, hits);
        a = 0;
        b = std::max(0.0f, b - L);
      }
      collect(c, a, b, true, false, hits);
      s.time = b;
    } else if (a >= L - kEndSlack && !s.fresh_) {
      // Nothing is collected, so end events do not repeat every frame. A fresh state bypasses this
      // branch, which lets a clip of zero length send its events once before it finishes.
      s.time = L;  // holding its last pose
      finished = once;
    } else if (a + d >= L - kEndSlack) {
      collect(c, a, L, true, true, hits);
      s.time = L;
      finished = once;
    } else {
      // The end is left out because the next step starts there and includes it; an event exactly
      // on the boundary is sent once.
      collect(c, a, a + d, true, false, hits);
      s.time = a + d;
    }
  } else {
    // Backward: the mirror image, ending at 0.
    size_t first = hits.size();
    if (s.wrap == WrapMode::Loop) {
      // Length 1, a at 0.1 and a step of -0.3: b is -0.2, so [0, 0.1] is collected, then a becomes
      // 1, b becomes 0.8 and (0.8, 1] follows.
      float b = a + d;
      for (int passes = 0; b <= kEndSlack; ++passes) {
        if (passes == 64) {
          // fmod keeps the sign of b: -2.25 over a length of 1 gives -0.25, hence 0.75.
          b = L + std::fmod(b, L);
          break;
        }
        collect(c, 0, a, true, true, hits);
        a = L;
        b = std::min(L, b + L);
      }
      collect(c, b, a, false, true, hits);
      s.time = b;
    } else if (a <= kEndSlack && !s.fresh_) {
      s.time = 0;
      finished = once;
    } else if (a + d <= kEndSlack) {
      collect(c, 0, a, true, true, hits);
      s.time = 0;
      finished = once;
    } else {
      collect(c, a + d, a, false, true, hits);
      s.time = a + d;
    }
    std::reverse(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end());
  }
  s.fresh_ = false;
  // Each entry shares ownership of the clip, so the event pointer stays valid even if a handler
  // replaces that clip.
  for (const ClipEvent* e : hits) out.push_back({e, s.clip_});
}

void Animation::advance(float dt) {
  sync_states();
  bool any = false;
  for (auto& s : states_) any |= s->enabled_;
  if (!any) return;

  std::vector<PendingEvent> events;
  std::vector<AnimationState*> finished;
  for (auto& sp : states_) {
    AnimationState& s = *sp;
    if (!s.enabled_) continue;
    if (s.fade_speed_ > 0) {
      float step = s.fade_speed_ * dt;
      if (s.weight_ < s.target_) s.weight_ = std::min(s.target_, s.weight_ + step);
      else s.weight_ = std::max(s.target_, s.weight_ - step);
      // Exact comparison works because min and max above return the target itself once it is
      // reached.
      if (s.weight_ == s.target_) s.fade_speed_ = 0;
    }
    // A clip that has faded out stops before its time moves, so it sends no events in this frame.
    if (s.weight_ <= 0 && s.target_ <= 0) {
      stop_state(s);
      continue;
    }
    bool done = false;
    advance_time(s, dt * s.speed, events, done);
    // Only noted for now: stopping resets time and weight, and the final pose still has to be
    // blended below.
    if (done) finished.push_back(&s);
  }

  for (auto& ch : channels_) ch->begin_blend();
  for (auto& sp : states_) {
    AnimationState& s = *sp;
    if (!s.enabled_ || s.weight_ <= 0) continue;
    // Scripts may write any value to time, so it is clamped before sampling.
    float t = std::clamp(s.time, 0.0f, s.clip_->length);
    for (size_t i = 0; i < s.clip_->tracks.size(); ++i) {
      AnimChannel* ch = channel_for(s, i);
      if (!ch) continue;
      float v[4];
      s.clip_->tracks[i].sample(t, v, ch->stepped());
      ch->add(v, s.weight_);
    }
  }
  for (auto& ch : channels_)
    if (ch->live()) ch->end_blend();
  for (AnimationState* s : finished) stop_state(*s);

  // Events run last: a handler may play, stop or hide, and the pose above is already set.
  Life life = this->life();
  GameObject& obj = game_object();
  for (auto& pe : events) {
    // Tested before each event, since the previous handler may have destroyed this component or
    // hidden its object; the remaining events are then dropped.
    if (!*life || !obj.active_in_hierarchy()) break;
    if (!world().send_message(obj, pe.event->op, pe.event->arg))
      warn_once("event:" + pe.clip->name + ":" + pe.event->op,
                "Animation on \"" + obj.path() + "\": clip \"" + pe.clip->name + "\" calls \"" + pe.event->op +
                    "\", which no script on the object has");
  }
}

}  // namespace nw
