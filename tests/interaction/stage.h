// A small level to try the interaction scripts in: a camera looking down +z
// from the origin, the player with both tap dispatchers, and helpers to place
// tappable things on the camera's rays, feed fingers and count sounds.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "interaction/OpenDoor.h"
#include "interaction/PickUpObject.h"
#include "platform/anim/anim.h"
#include "platform/audio/components.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/physics/components.h"
#include "platform/scene/scene_components.h"
#include "platform/ui/ui.h"
#include "tests/support/world_helpers.h"

namespace itest {

inline constexpr float kDt = 0.02f;
inline const nw::Vec2 kCentre{400, 300};

// A silent clip of `seconds`, long enough by default to outlast a check.
inline nw::Asset<nw::AudioClip> silent_clip(const std::string& name, float seconds = 5.0f) {
  auto samples = std::make_shared<nw::audio::Clip>();
  samples->sample_rate = 8000;
  samples->channels = 1;
  samples->samples.assign(static_cast<size_t>(seconds * 8000), 0.0f);
  auto clip = std::make_shared<nw::AudioClip>();
  clip->clip = samples;
  clip->name = name;
  nw::Asset<nw::AudioClip> a;
  a.set(clip, name);
  return a;
}

inline std::shared_ptr<const nw::Clip> anim_clip(const std::string& name, float seconds) {
  auto c = std::make_shared<nw::Clip>();
  c->name = name;
  c->length = seconds;
  return c;
}

inline nw::Asset<nw::Picture> picture(const std::string& name) {
  nw::Asset<nw::Picture> a;
  a.set(nw::make_picture(1, 1, {255, 255, 255, 255}, name), name);
  return a;
}

// Points the object reference field `field` of any script at `target`, as a
// scene file would. False when the script has no such field.
inline bool bind_field(nw::Component& c, const char* field, nw::GameObject& target) {
  struct Binder : nw::FieldVisitorBase {
    using nw::FieldVisitorBase::visit;
    std::string field;
    nw::GameObject* target = nullptr;
    bool bound = false;
    void visit(const char* name, nw::RefBase& r) override {
      if (field == name) bound = r.bind_object(target);
    }
  } binder;
  binder.field = field;
  binder.target = &target;
  nw::Describe d(binder);
  c.describe(d);
  return binder.bound;
}

struct Stage {
  nw::World w;
  nw::GameObject* cam = nullptr;
  nw::GameObject* player = nullptr;
  OpenDoor* od = nullptr;
  PickUpObject* pick = nullptr;

  Stage() {
    nw::register_scene_types(w.types());
    nw::register_physics_types(w.types());
    nw::register_audio_types(w.types());
    nw::register_anim(w);
    nw::register_ui_types(w.types());
    nw::register_scripts(w.types());
    nw::input(w).set_screen_size({800, 600});
    cam = &w.create("Main Camera");
    cam->set_tag("MainCamera");
    cam->add_component<nw::Camera>();
    player = &w.create("Player");
    player->set_tag("Player");
    player->transform().set_position({0, 0, -0.2f});
    od = &player->add_component<OpenDoor>();
    pick = &player->add_component<PickUpObject>();
    od->Cam = cam->get_component<nw::Camera>();
    pick->Cam = cam->get_component<nw::Camera>();
  }

  // A plain object, shown or hidden.
  nw::GameObject& object(const std::string& name, bool active = true) {
    nw::GameObject& o = w.create(name);
    o.set_active(active);
    return o;
  }

  // A thin box across the ray through `screen`, `distance` units along it
  // (measured from where the ray starts, the camera's near plane).
  nw::GameObject& thing(const std::string& name, const std::string& tag, float distance, nw::Vec2 screen = kCentre) {
    nw::GameObject& o = w.create(name);
    o.set_tag(tag);
    nw::Ray ray = nw::Camera::main(w)->screen_point_to_ray(screen);
    o.transform().set_position(ray.point(distance + 0.05f));
    o.transform().set_rotation(nw::Quat::look_rotation(ray.direction));
    o.add_component<nw::BoxCollider>().size = {0.6f, 0.6f, 0.1f};
    return o;
  }

  // The same with a clip animation holding `clips` (each lasting `seconds`).
  nw::GameObject& animated(const std::string& name, const std::string& tag, float distance,
                           std::vector<std::string> clips, float seconds = 0.5f, nw::Vec2 screen = kCentre) {
    nw::GameObject& o = thing(name, tag, distance, screen);
    give_clips(o, clips, seconds);
    return o;
  }

  static nw::Animation& give_clips(nw::GameObject& o, const std::vector<std::string>& clips, float seconds = 0.5f) {
    nw::Animation& a = o.get_component<nw::Animation>() ? *o.get_component<nw::Animation>() : o.add_component<nw::Animation>();
    a.play_automatically = false;
    for (auto& c : clips) a.add_clip(anim_clip(c, seconds));
    return a;
  }

  static bool playing(nw::GameObject& o, const char* clip) { return o.get_component<nw::Animation>()->is_playing(clip); }

  // Finger `id` lands now (this frame sees it begin) and stays down.
  void down(int id = 0, nw::Vec2 p = kCentre) {
    nw::input(w).finger_down(id, p);
    frame();
  }
  void up(int id = 0) {
    nw::input(w).finger_up(id);
    frame();
  }
  // A finger lands and lifts again.
  void tap(nw::Vec2 p = kCentre) {
    down(0, p);
    up(0);
  }
  void frame() { w.frame(kDt); }
  void run(double seconds) { nw::test::step(w, seconds, kDt); }

  // The player walks with a character controller; trigger volumes see him.
  nw::CharacterController& walker() {
    if (auto cc = player->get_component<nw::CharacterController>()) return *cc;
    auto& cc = player->add_component<nw::CharacterController>();
    cc.height = 1.8f;
    cc.radius = 0.4f;
    return cc;
  }
  void walk(nw::Vec3 step, int frames) {
    nw::CharacterController& cc = walker();
    for (int i = 0; i < frames; ++i) {
      cc.move(step);
      frame();
    }
  }
  // A trigger volume that taps pass through, `size` across, centred at `at`.
  nw::GameObject& volume(const std::string& name, nw::Vec3 at, nw::Vec3 size = {3, 3, 2}) {
    nw::GameObject& v = w.create(name);
    v.set_layer(nw::phys::kIgnoreRaycastLayer);
    v.transform().set_position(at);
    auto& box = v.add_component<nw::BoxCollider>();
    box.size = size;
    box.is_trigger = true;
    return v;
  }

  // Voices sounding on the device; a sound played at a point adds one.
  size_t voices() { return nw::sound::device(w).voice_count(); }
};

}  // namespace itest
