/*
 * Sets up a world that can read the antagonists' scenes, supplies the JSON for the floor and the
 * player, and clears the world away afterwards. The constructor registers the component types and
 * audio services, load() turns text into objects, and object() then finds them by name or path.
 * Registration has to come first because scene entries refer to components by their type names.
 */
#include "tests/antagonists/stage.h"

#include "platform/anim/anim.h"
#include "platform/input/input.h"
#include "platform/nav/components.h"
#include "platform/physics/components.h"
#include "platform/scene/scene_components.h"
#include "platform/ui/ui.h"
#include "tests/support/world_helpers.h"

namespace antagonists_test {

namespace {
// std::to_string writes six decimals, so 2.3 becomes "2.300000" and anything finer is lost.
std::string vec(nw::Vec3 v) {
  return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}
}  // namespace

// The box is 1 thick and centred at -0.55, which puts its top at -0.05; it reaches 40 units from
// the origin along x and z.
std::string floor_object(const char* tag) {
  return std::string(R"({"name": "Floor", "tag": ")") + tag +
         R"(", "position": [0, -0.55, 0], "components": [{"type": "BoxCollider", "size": [80, 1, 80]}]})";
}

// The overlays and sound holders are separate root objects, yet PlayerHealth names them by path,
// so a name changed in one place must change in the other. SeePoint is a child of the player and
// therefore moves and turns with him.
std::string player_objects(const PlayerPlace& p) {
  return R"({"name": "Player", "tag": "Player", "position": )" + vec(p.position) + R"(, "rotation": [0, )" +
         std::to_string(p.yaw) + R"(, 0],
      "components": [
        {"type": "CharacterController", "height": 2, "radius": 0.4, "center": [0, 1, 0]},
        {"type": "PlayerHealth", "rivenScreen": "Canvas/Riven", "bloodScreenVethra": "Canvas/Blood",
         "screenSoundHolder": "ScreenSound", "inGameMusicHolder": "Music", "huntingMusicHolder": "HuntMusic",
         "playerHead": "Player/Main Camera", "healthBackTid": 1000, "healthDecayRateBlood": 5, "Mom_Damage": 10}],
      "children": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.6, 0], "components": [{"type": "Camera"}]},
        {"name": "SeePoint", "position": )" + vec(p.see_point) + R"(},
        {"name": "Feet", "position": [0, -0.02, 0]}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Riven", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "Blood", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
    {"name": "ScreenSound", "components": [{"type": "AudioSource", "loop": true}, {"type": "FadeSound"}]},
    {"name": "Music", "components": [{"type": "AudioSource", "loop": true}, {"type": "PlayMusic"}]},
    {"name": "HuntMusic", "components": [{"type": "AudioSource", "loop": true}, {"type": "FadeHuntMusic"}]})";
}

Stage::Stage() {
  nw::register_scene_types(w.types());
  nw::register_physics_types(w.types());
  nw::register_nav_types(w.types());
  nw::register_audio_types(w.types());
  nw::register_anim(w);
  nw::register_ui(w);
  nw::register_scripts(w.types());
  nw::add_audio_loader(w.assets());
  nw::add_audio_system(w, true);
  nw::input(w);
  // Asset paths in the scenes, such as those under tests/antagonists/data, are taken from the
  // working directory.
  w.assets().set_root(".");
  w.log().set_echo_level(nw::LogLevel::Error);
}

Stage::~Stage() {
  // Roots first, through the frame's own removal: the world must not meet a
  // child whose parent it has already freed.
  for (nw::GameObject* root : w.roots()) w.destroy(*root);
  // Carries out the removals asked for above while `w` still exists; a step of zero adds no time
  // to running timers.
  w.frame(0);
}

// A failed ASSERT returns from this function only, so callers wrap load() and build() in
// ASSERT_NO_FATAL_FAILURE to stop the test itself.
void Stage::load(const std::string& objects) {
  std::string problems;
  const std::string text = R"({"scene": "Antagonists", "build_index": 1, "objects": [)" + objects + "]}";
  ASSERT_TRUE(nw::test::load_scene_text(w, text, &problems)) << problems;
}

// Inactive objects are found too, which lets tests fetch the hidden bats. ADD_FAILURE does not
// leave the function and a reference cannot be null, hence the throw.
nw::GameObject& Stage::object(const char* name) {
  nw::GameObject* o = w.find_any(name);
  if (!o) {
    ADD_FAILURE() << "no object " << name;
    throw std::runtime_error(name);
  }
  return *o;
}

size_t Stage::voices() { return nw::sound::device(w).voice_count(); }

}  // namespace antagonists_test
