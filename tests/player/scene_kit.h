// Building blocks for the player and sound tests: a world with every module the
// scripts use, clips made in code, and a walking player on named ground.
#pragma once

#include <memory>
#include <string>

#include "platform/anim/anim.h"
#include "platform/audio/components.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/physics/components.h"
#include "platform/scene/scene_components.h"
#include "platform/touch/touch_controls.h"
#include "platform/ui/ui.h"
#include "player/FPSControllerNEW.h"
#include "player/Footsteps.h"
#include "player/NewJoystickScript.h"
#include "tests/support/world_helpers.h"

namespace kit {

// Scene types, sound loading, animation, interface, touch pad and every script.
void prepare(nw::World& w);

// A looping clip with no tracks: enough to be played, stopped and sped up.
void add_clip(nw::Animation& anim, const std::string& name, float length = 1.0f);

// A flat box whose top face is at y = 0, named as the ground kind it stands for.
nw::GameObject& ground(nw::World& w, const std::string& name, nw::Vec3 centre, nw::Vec3 size);

// A sound clip from the shipped sounds.
nw::Asset<nw::AudioClip> clip(nw::World& w, const std::string& path);

// The interface's screen canvas, one unit per pixel, over a 1280 × 720 screen.
nw::GameObject& canvas(nw::World& w);

// The joystick: a 200 × 200 background at the canvas centre with its knob.
NewJoystickScript& joystick(nw::World& w, nw::GameObject& canvas, float offset = 3);

// The walking player: "Player" with a character controller and the
// controller script, a feet object with the footstep source, the footsteps
// script and the head-bob animation, and a ground probe at the feet.
struct Walker {
  nw::GameObject* player = nullptr;
  FPSControllerNEW* controller = nullptr;
  nw::GameObject* feet = nullptr;
  Footsteps* steps = nullptr;
  nw::AudioSource* stepSource = nullptr;
  nw::Animation* bob = nullptr;
  NewJoystickScript* stick = nullptr;
};
Walker walker(nw::World& w, nw::Vec3 at, NewJoystickScript& stick);

// The level fixture (tests/player/data/level.json): the player with his
// health, walking and look scripts, the overlays, the music holders, the
// maniac and the ghost (their scripts switched off), the advert script on
// the game controller, and the level start. The advertising service never has
// an advert ready, so the level's exit goes straight to the scene "Menu".
// Loaded between frames; nothing has started yet.
bool load_level(nw::World& w);

// Clears the difficulty flags, which outlive every world as they outlive scenes.
void clear_difficulty();

// Horizontal distance between two points.
inline float flat_distance(nw::Vec3 a, nw::Vec3 b) {
  nw::Vec3 d = b - a;
  d.y = 0;
  return d.length();
}

}  // namespace kit
