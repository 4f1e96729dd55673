/*
 * Assembles the worlds the player and sound tests run in, from single sound clips and ground boxes
 * up to a complete walking player or the level scene. Tests call prepare() first, on a fresh
 * world, so that types, loaders and scripts are registered before objects are built. The canvas
 * then parents the joystick, and walker() takes that joystick and wires it into the controller.
 * Walker holds plain pointers to things the world created, so it must not be used after the world
 * is gone.
 */
#include "tests/player/scene_kit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/BetweenScenesValues.h"
#include "platform/ads/ads_service.h"
#include "platform/ads/substitute_backend.h"

namespace kit {

void prepare(nw::World& w) {
  nw::register_scene_types(w.types());
  nw::register_physics_types(w.types());
  nw::register_audio_types(w.types());
  nw::add_audio_loader(w.assets());
  nw::register_anim(w);
  nw::register_ui(w);
  nw::register_touch_types(w.types());
  nw::register_scripts(w.types());
  // Pixel positions in the tests rely on this size: the look test puts its finger at {640, 360},
  // the middle of the screen.
  nw::input(w).set_screen_size({1280, 720});
}

void add_clip(nw::Animation& anim, const std::string& name, float length) {
  auto c = std::make_shared<nw::Clip>();
  c->name = name;
  c->length = length;
  // Looping keeps is_playing true until a script stops the clip; otherwise a 1 second clip could
  // run out during the walking tests' one-second walks.
  c->wrap = nw::WrapMode::Loop;
  anim.add_clip(c);
}

nw::GameObject& ground(nw::World& w, const std::string& name, nw::Vec3 centre, nw::Vec3 size) {
  nw::GameObject& g = w.create(name);
  // centre.y is the height of the top face, not of the box's middle, so the object sinks by half
  // the thickness. The "Rug" with centre.y 0.05 and thickness 0.1 sits at y 0 and its top is at
  // 0.05.
  g.transform().set_position({centre.x, centre.y - size.y / 2, centre.z});
  g.add_component<nw::BoxCollider>().size = size;
  return g;
}

nw::Asset<nw::AudioClip> clip(nw::World& w, const std::string& path) {
  std::string error;
  auto raw = w.assets().load(nw::AudioClip::asset_kind(), path, error);
  EXPECT_TRUE(raw) << path << ": " << error;
  nw::Asset<nw::AudioClip> a;
  // EXPECT_TRUE records a failure but does not return, so a failed load gets past it and yields an
  // asset that was never set.
  if (raw) a.set(std::static_pointer_cast<nw::AudioClip>(raw), path);
  return a;
}

nw::GameObject& canvas(nw::World& w) {
  nw::GameObject& c = w.create("Canvas");
  c.add_component<nw::Canvas>().scale_with_screen = false;
  return c;
}

NewJoystickScript& joystick(nw::World& w, nw::GameObject& canvas, float offset) {
  nw::GameObject& bg = w.create("Joystick", &canvas.transform());
  bg.add_component<nw::RectTransform>().size_delta = {200, 200};
  bg.add_component<nw::Image>();
  nw::GameObject& knob = w.create("Knob", &bg.transform());
  knob.add_component<nw::RectTransform>().size_delta = {80, 80};
  knob.add_component<nw::Image>();
  auto& stick = bg.add_component<NewJoystickScript>();
  stick.offset = offset;
  return stick;
}

Walker walker(nw::World& w, nw::Vec3 at, NewJoystickScript& stick) {
  Walker r;
  r.stick = &stick;
  r.player = &w.create("Player");
  // Built hidden, so the scripts load with their fields set, as from a scene.
  r.player->set_active(false);
  r.player->set_tag("Player");
  r.player->transform().set_position(at);
  auto& cc = r.player->add_component<nw::CharacterController>();
  cc.center = {0, 1, 0};  // the object's position is the feet
  r.feet = &w.create("Feet", &r.player->transform());
  r.stepSource = &r.feet->add_component<nw::AudioSource>();
  // The walking tests count the sounds on this source, so it has to stay silent until the
  // footsteps script plays a step.
  r.stepSource->play_on_awake = false;
  r.bob = &r.feet->add_component<nw::Animation>();
  add_clip(*r.bob, "HeadBobAnimation");
  r.steps = &r.feet->add_component<Footsteps>();
  r.steps->headBob = *r.feet;
  auto clips = [&](ClipList& list, std::initializer_list<const char*> files) {
    for (const char* f : files) {
      std::string error;
      nw::Asset<nw::AudioClip> a;
      a.set(std::static_pointer_cast<nw::AudioClip>(w.assets().load(nw::AudioClip::asset_kind(), f, error)), f);
      list.items.push_back(a);
    }
  };
  clips(r.steps->footstepSand, {"assets/sounds/footstep_grass_1.ogg", "assets/sounds/footstep_grass_2.ogg"});
  clips(r.steps->footstepWood, {"assets/sounds/footstep_wood_1.ogg", "assets/sounds/footstep_wood_2.ogg"});
  clips(r.steps->footstepConcrete, {"assets/sounds/footstep_concrete_1.ogg"});
  nw::GameObject& probe = w.create("CheckGround", &r.player->transform());
  probe.transform().set_local_position({0, 0.2f, 0});
  r.controller = &r.player->add_component<FPSControllerNEW>();
  r.controller->joystick = stick;
  r.controller->footstepScriptHolder = *r.feet;
  r.controller->headBobAnimHolder = *r.feet;
  r.controller->checkGround = probe;
  r.player->set_active(true);
  return r;
}

bool load_level(nw::World& w) {
  std::ifstream in("tests/player/data/level.json");
  EXPECT_TRUE(in) << "tests/player/data/level.json: cannot be read (run from the repository root)";
  std::stringstream text;
  text << in.rdbuf();
  // A test may load the level twice into one world, as the sensitivity test does for "the next
  // level"; the check keeps "Menu" from being added again.
  if (!w.scene_by_name("Menu")) w.add_scene({"Menu", 0, "tests/player/data/menu.json"});
  nw::ads(w).set_backend(std::make_unique<nw::SubstituteBackend>(nw::SubstituteConfig{nw::SubstituteMode::NeverReady}));
  return nw::test::load_scene_text(w, text.str());
}

void clear_difficulty() {
  BetweenScenesValues::difficultyEasy = false;
  BetweenScenesValues::difficultyMedium = false;
  BetweenScenesValues::difficultyHard = false;
}

}  // namespace kit
