/*
 * Resolves a track's path and property to one value in the scene, then moves floats in and out of
 * it, mixing what several clips want. bind() has to succeed first: it picks the Slot that read()
 * and write() switch on, and keeps the life flags that live() tests later. A frame then runs
 * begin_blend(), an add() for each clip's value and end_blend(), which writes the result. Stepped
 * channels write the heaviest value instead of a mix. When the weights sum to less than one, the
 * other channels lean on the pose stored by capture_rest().
 */
#include "platform/anim/channel.h"

#include <cmath>
#include <cstring>

namespace nw {

namespace {

// Walks up the chain of base types, so a track that names a base type also finds components
// derived from it.
bool type_named(const TypeInfo& t, const std::string& name) {
  for (const TypeInfo* i = &t; i; i = i->base)
    if (name == i->name) return true;
  return false;
}

// Finds a declared field by name and remembers where it lives. Ints are only
// noted: an enum field is visited through a temporary, so its address is not kept.
struct FieldFinder : FieldVisitorBase {
  enum Kind { None, Float, Double, Bool, Int, V2, V3, Col, Other } kind = None;
  const std::string& want;
  void* ptr = nullptr;
  explicit FieldFinder(const std::string& w) : want(w) {}
  void hit(const char* n, Kind k, void* p) {
    // The first declared field with the wanted name wins; a later one of the same name is ignored.
    // A kind still at None after the visit means no such field.
    if (kind == None && want == n) kind = k, ptr = p;
  }
  void visit(const char* n, float& v) override { hit(n, Float, &v); }
  void visit(const char* n, double& v) override { hit(n, Double, &v); }
  void visit(const char* n, bool& v) override { hit(n, Bool, &v); }
  void visit(const char* n, int&) override { hit(n, Int, nullptr); }
  void visit(const char* n, Vec2& v) override { hit(n, V2, &v.x); }
  void visit(const char* n, Vec3& v) override { hit(n, V3, &v.x); }
  void visit(const char* n, Color& v) override { hit(n, Col, &v.r); }
  void visit(const char* n, std::string&) override { hit(n, Other, nullptr); }
  void visit(const char* n, Quat&) override { hit(n, Other, nullptr); }
  void visit(const char* n, RefBase&) override { hit(n, Other, nullptr); }
  void visit(const char* n, AssetRefBase&) override { hit(n, Other, nullptr); }
  void visit(const char* n, AssetListBase&) override { hit(n, Other, nullptr); }
};

// Reaches an int field by name on each access, since no address is kept for it. The caller sets
// read or write before describe() runs; want is a reference, so the string must outlive this
// visitor.
struct IntAccess : FieldVisitorBase {
  const std::string& want;
  int* read = nullptr;
  const int* write = nullptr;
  IntAccess(const std::string& w) : want(w) {}
  void visit(const char* n, int& v) override {
    if (want != n) return;
    if (write) v = *write;
    if (read) *read = v;
  }
};

int member_index(const std::string& m, FieldFinder::Kind k) {
  // The position of the letter is also the offset in floats from the first part: "z" in "xyz"
  // gives 2, "a" in "rgba" gives 3. Names longer than one letter give -1.
  const char* names = k == FieldFinder::Col ? "rgba" : k == FieldFinder::V3 ? "xyz" : "xy";
  if (m.size() != 1) return -1;
  const char* p = std::strchr(names, m[0]);
  return p ? static_cast<int>(p - names) : -1;
}

}  // namespace

AnimChannel::AnimChannel(const Track& t)
    : target_(t.target),
      path_(t.path),
      component_(t.component),
      field_(t.field),
      member_(t.member),
      label_(t.label()),
      width_(t.width),
      stepped_(t.stepped) {}

bool AnimChannel::matches(const Track& t) const {
  return t.target == target_ && t.path == path_ && t.component == component_ && t.field == field_ && t.member == member_;
}

// Can be called again to search anew, as it first drops the old slot and component. The slot is
// set after the checks for that kind have passed, so a failed bind leaves it at None and live()
// answers false. On success the current value becomes the rest pose.
bool AnimChannel::bind(GameObject& root, std::string* why) {
  slot_ = Slot::None;
  comp_ = nullptr;
  Transform* tr = path_.empty() ? &root.transform() : root.transform().find(path_);
  if (!tr) {
    *why = "no child object \"" + path_ + "\"";
    return false;
  }
  object_ = &tr->game_object();
  object_life_ = object_->life();
  switch (target_) {
    case TrackTarget::Position: slot_ = Slot::Position; break;
    case TrackTarget::Rotation: slot_ = Slot::Rotation; break;
    case TrackTarget::Scale: slot_ = Slot::Scale; break;
    case TrackTarget::Active: slot_ = Slot::Active; break;
    case TrackTarget::Field: {
      for (auto& c : object_->components())
        if (type_named(c->type(), component_) && !c->destroyed()) {
          comp_ = c.get();
          break;
        }
      if (!comp_) {
        *why = "\"" + object_->path() + "\" has no " + component_ + " component";
        return false;
      }
      comp_life_ = comp_->life();
      FieldFinder f(field_);
      Describe d(f);
      comp_->describe(d);
      if (f.kind == FieldFinder::None) {
        *why = component_ + " has no field \"" + field_ + "\"";
        return false;
      }
      auto need = [&](int w) {
        if (width_ == w) return true;
        *why = "the field takes " + std::to_string(w) + " number(s) per key, the keys have " + std::to_string(width_);
        return false;
      };
      bool vector_like = f.kind == FieldFinder::V2 || f.kind == FieldFinder::V3 || f.kind == FieldFinder::Col;
      if (!member_.empty()) {
        int i = vector_like ? member_index(member_, f.kind) : -1;
        if (i < 0) {
          *why = "field \"" + field_ + "\" has no part \"" + member_ + "\"";
          return false;
        }
        if (!need(1)) return false;
        // For "color.a" the index is 3, so the channel drives the fourth float after &v.r and
        // leaves the other three untouched.
        ptr_ = static_cast<float*>(f.ptr) + i;
        slot_ = Slot::Float;
        break;
      }
      switch (f.kind) {
        case FieldFinder::Float: if (!need(1)) return false; slot_ = Slot::Float; ptr_ = f.ptr; break;
        case FieldFinder::Double: if (!need(1)) return false; slot_ = Slot::Double; ptr_ = f.ptr; break;
        // A flag has no halfway value, so the channel turns stepped whatever the track asked for,
        // and add() then picks a winner instead of averaging. The same goes for Int below.
        case FieldFinder::Bool: if (!need(1)) return false; slot_ = Slot::Bool; ptr_ = f.ptr; stepped_ = true; break;
        case FieldFinder::Int: if (!need(1)) return false; slot_ = Slot::Int; stepped_ = true; break;
        case FieldFinder::V2: if (!need(2)) return false; slot_ = Slot::Floats; ptr_ = f.ptr; count_ = 2; break;
        case FieldFinder::V3: if (!need(3)) return false; slot_ = Slot::Floats; ptr_ = f.ptr; count_ = 3; break;
        case FieldFinder::Col:
          // Three numbers animate the colour and leave its alpha alone.
          if (width_ != 3 && !need(4)) return false;
          slot_ = Slot::Floats;
          ptr_ = f.ptr;
          count_ = width_;
          break;
        default:
          *why = "field \"" + field_ + "\" is not a number, flag, vector or colour";
          return false;
      }
      break;
    }
  }
  capture_rest();
  return true;
}

// Looks at the stored life flags and does not follow object_ or comp_, which may point at
// something already gone. Transform and active tracks have no component, so the second test passes
// them.
bool AnimChannel::live() const {
  if (slot_ == Slot::None || !object_life_ || !*object_life_) return false;
  if (comp_ && (!comp_life_ || !*comp_life_)) return false;
  return true;
}

// Needs live() to be true, because object_ is followed before the slot is looked at. The buffer
// must hold as many floats as the slot has, up to four for a rotation or a colour with alpha.
void AnimChannel::read(float* out) const {
  Transform& t = object_->transform();
  switch (slot_) {
    case Slot::None: break;
    case Slot::Position: { Vec3 p = t.local_position(); out[0] = p.x, out[1] = p.y, out[2] = p.z; break; }
    case Slot::Scale: { Vec3 s = t.local_scale(); out[0] = s.x, out[1] = s.y, out[2] = s.z; break; }
    case Slot::Rotation: { Quat q = t.local_rotation(); out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w; break; }
    case Slot::Active: out[0] = object_->active_self() ? 1.0f : 0.0f; break;
    case Slot::Float: out[0] = *static_cast<float*>(ptr_); break;
    case Slot::Double: out[0] = static_cast<float>(*static_cast<double*>(ptr_)); break;
    case Slot::Bool: out[0] = *static_cast<bool*>(ptr_) ? 1.0f : 0.0f; break;
    case Slot::Int: {
      int v = 0;
      IntAccess a(field_);
      a.read = &v;
      Describe d(a);
      comp_->describe(d);
      out[0] = static_cast<float>(v);
      break;
    }
    // Copies straight from the first part, which relies on x, y, z or r, g, b, a lying next to
    // each other as floats.
    case Slot::Floats: std::memcpy(out, ptr_, sizeof(float) * static_cast<size_t>(count_)); break;
  }
}

// Like read(), follows object_ at once, and end_blend() does not check either, so the caller tests
// live() before blending.
void AnimChannel::write(const float* v) {
  Transform& t = object_->transform();
  switch (slot_) {
    case Slot::None: break;
    case Slot::Position: t.set_local_position({v[0], v[1], v[2]}); break;
    case Slot::Scale: t.set_local_scale({v[0], v[1], v[2]}); break;
    case Slot::Rotation: t.set_local_rotation(Quat{v[0], v[1], v[2], v[3]}); break;
    case Slot::Active: object_->set_active(v[0] >= 0.5f); break;
    case Slot::Float: *static_cast<float*>(ptr_) = v[0]; break;
    case Slot::Double: *static_cast<double*>(ptr_) = v[0]; break;
    case Slot::Bool: *static_cast<bool*>(ptr_) = v[0] >= 0.5f; break;
    case Slot::Int: {
      // Rounds to the nearest whole number: 2.6 writes 3, where a plain cast would cut it to 2.
      int i = static_cast<int>(std::lround(v[0]));
      IntAccess a(field_);
      a.write = &i;
      Describe d(a);
      comp_->describe(d);
      break;
    }
    case Slot::Floats: std::memcpy(ptr_, v, sizeof(float) * static_cast<size_t>(count_)); break;
  }
}

void AnimChannel::capture_rest() {
  if (live()) read(rest_);
}

void AnimChannel::add(const float* v, float w) {
  if (stepped_) {
    // Keeps the value with the largest weight; on a tie the later call wins. best_w_ starts at -1,
    // so the first value is kept even at weight 0.
    if (w >= best_w_) {
      best_w_ = w;
      std::memcpy(best_, v, sizeof(float) * static_cast<size_t>(width_));
    }
    acc_w_ += w;
    return;
  }
  float sign = 1;
  // q and -q are the same rotation, but adding them would cancel out. A negative dot product with
  // the sum so far means opposite signs, so this one is flipped before it is added.
  if (slot_ == Slot::Rotation && acc_w_ > 0 && acc_[0] * v[0] + acc_[1] * v[1] + acc_[2] * v[2] + acc_[3] * v[3] < 0) sign = -1;
  for (int k = 0; k < width_; ++k) acc_[k] += v[k] * w * sign;
  acc_w_ += w;
}

void AnimChannel::end_blend() {
  // With no weight added nothing is written, and the target keeps its value.
  if (acc_w_ <= 0) return;
  if (stepped_) {
    write(best_);
    return;
  }
  float out[4];
  if (slot_ == Slot::Rotation) {
    Quat q = Quat{acc_[0], acc_[1], acc_[2], acc_[3]}.normalized();
    // Less than full weight (a fade from nothing): the rest is the pose the fade started from.
    if (acc_w_ < 0.999f) q = slerp(Quat{rest_[0], rest_[1], rest_[2], rest_[3]}, q, acc_w_);
    out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
  } else {
    for (int k = 0; k < width_; ++k) {
      // Dividing by the summed weight gives the average, then a partial weight pulls it towards
      // rest. A single value 20 at weight 0.4 sums to 8 and divides back to 20; with rest 10 the
      // result is 10 + 10 * 0.4 = 14.
      out[k] = acc_[k] / acc_w_;
      if (acc_w_ < 0.999f) out[k] = rest_[k] + (out[k] - rest_[k]) * acc_w_;
    }
  }
  write(out);
}

}  // namespace nw
