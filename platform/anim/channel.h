// One animated property of one object (a transform part, the active state or a
// component field), shared by every clip of an Animation that drives it, so
// clips blend where they overlap during a cross-fade.
#pragma once

#include <string>

#include "platform/anim/clip.h"
#include "platform/core/game_object.h"

namespace nw {

class AnimChannel {
 public:
  explicit AnimChannel(const Track& t);

  // Same property of the same object as this track?
  bool matches(const Track& t) const;
  const std::string& label() const { return label_; }
  int width() const { return width_; }
  bool stepped() const { return stepped_; }

  // Finds the target under `root`; false with `why` when it cannot.
  bool bind(GameObject& root, std::string* why);
  // Bound, and the object and component it writes are still there.
  bool live() const;
  bool broken() const { return broken_; }
  void set_broken(bool b) { broken_ = b; }

  // The target's current value, and writing one.
  void read(float* out) const;
  void write(const float* v);

  // Blending: one frame's weighted values from every playing clip.
  void begin_blend() { acc_w_ = 0, best_w_ = -1; for (float& a : acc_) a = 0; }
  void add(const float* v, float w);
  void end_blend();
  // The pose a cross-fade starts from.
  void capture_rest();

 private:
  enum class Slot { None, Position, Rotation, Scale, Active, Float, Double, Bool, Int, Floats };
  TrackTarget target_;
  std::string path_, component_, field_, member_, label_;
  int width_;
  bool stepped_;
  bool broken_ = false;

  Slot slot_ = Slot::None;
  GameObject* object_ = nullptr;
  Life object_life_;
  Component* comp_ = nullptr;
  Life comp_life_;
  void* ptr_ = nullptr;  // the field itself, for every kind but int
  int count_ = 0;        // floats reachable at ptr_ (Floats slot)

  float rest_[4] = {0, 0, 0, 1};
  float acc_[4] = {0, 0, 0, 0};
  float best_[4] = {0, 0, 0, 0};
  float acc_w_ = 0, best_w_ = -1;
};

}  // namespace nw
