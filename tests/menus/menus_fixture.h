// A world for the menu, pause, dialog, consent, advert and sequence tests:
// every game script, the interface, animation, physics and sound modules, the
// advertising service on its substitute, and two stand-ins for scripts that
// other parts of the game own and whose real behaviour would get in the way:
// the menu click (counted instead of played) and the maniac's follow script
// (only his seePlayer flag matters here).
//
// The fixtures put each control's script on its panel's own object rather than
// on a child of the panel: hiding the panel hides the script just the same.
// (Removing a hidden panel whose children are still shown wakes the children
// up again during the removal in the current core; that fault is with the
// engine's owner, and these fixtures stay clear of it.)
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "game/BetweenScenesValues.h"
#include "platform/ads/ads_service.h"
#include "platform/ads/substitute_backend.h"
#include "platform/anim/anim.h"
#include "platform/app/app_services.h"
#include "platform/audio/components.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/physics/components.h"
#include "platform/scene/scene_components.h"
#include "platform/ui/ui.h"
#include "tests/support/world_helpers.h"

namespace doubles {

class soundEffectsMenu : public nw::Behaviour {
  NW_TYPE(soundEffectsMenu, nw::Behaviour)
  int clicks = 0;
  void describe(nw::Describe& d) override {
    d.field("clicks", clicks);
    d.op("buttonClick", &soundEffectsMenu::buttonClick);
  }
  void buttonClick() { ++clicks; }
};

class AIfollow : public nw::Behaviour {
  NW_TYPE(AIfollow, nw::Behaviour)
  bool seePlayer = false;
  void describe(nw::Describe& d) override { d.field("seePlayer", seePlayer); }
};

}  // namespace doubles

namespace menus_test {

class MenusWorld : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  nw::World w;

  MenusWorld() {
    nw::register_scripts(w.types());
    nw::register_ui(w);
    nw::register_anim(w);
    nw::register_scene_types(w.types());
    nw::register_physics_types(w.types());
    nw::register_audio_types(w.types());
    w.types().add<doubles::soundEffectsMenu>();
    w.types().add<doubles::AIfollow>();
    nw::input(w).set_screen_size({800, 600});
    use_ads(nw::SubstituteMode::Ready);
    BetweenScenesValues::difficultyEasy = false;
    BetweenScenesValues::difficultyMedium = false;
    BetweenScenesValues::difficultyHard = false;
  }
  ~MenusWorld() override {
    // Parents before children, through the frame's own removal.
    for (nw::GameObject* root : w.roots()) w.destroy(*root);
    w.frame(0);
    for (auto& f : files_) std::filesystem::remove(f);
  }

  nw::AdsService& service() { return nw::ads(w); }
  void use_ads(nw::SubstituteMode mode, double ready_delay = 0.1, double show_seconds = 0.5) {
    service().set_backend(
        std::make_unique<nw::SubstituteBackend>(nw::SubstituteConfig{mode, ready_delay, show_seconds}));
  }

  nw::GameObject& make(const std::string& name, nw::GameObject* parent = nullptr, bool active = true) {
    nw::GameObject& o = w.create(name, parent ? &parent->transform() : nullptr);
    o.set_active(active);
    return o;
  }
  doubles::soundEffectsMenu& sound_holder(const std::string& name = "LjudHolder") {
    return make(name).add_component<doubles::soundEffectsMenu>();
  }

  void frame() { w.frame(kDt); }
  void run(double seconds) { nw::test::step(w, seconds, kDt); }
  // Runs frames until `done` holds or `seconds` have passed; true when it held.
  template <class F>
  bool run_until(F done, double seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5); i < n; ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  double game_time() { return w.time().time(); }
  double real_time() { return w.time().unscaled_time(); }

  // A scene in the scene list, not loaded.
  void add_scene(const std::string& name, int index, const std::string& json_text) {
    std::string file = (std::filesystem::temp_directory_path() /
                        ("nw_menus_" + std::to_string(::getpid()) + "_" + name + ".json")).string();
    std::ofstream(file) << json_text;
    files_.push_back(file);
    w.add_scene({name, index, file});
  }
  // Plain "Menu" and "Scene1" scenes for the scripts that leave the current one.
  void add_plain_scenes() {
    add_scene("Menu", 0, R"({"scene": "Menu", "build_index": 0, "objects": [{"name": "MenuRoot"}]})");
    add_scene("Scene1", 1, R"({"scene": "Scene1", "build_index": 1, "objects": [{"name": "LevelRoot"}]})");
  }
  bool load(const std::string& name) { return w.load_scene_now(*w.scene_by_name(name)); }

  bool call(nw::Component& c, const char* op) { return w.call_operation(c, op); }

  std::vector<std::string> ops() {
    std::vector<std::string> out;
    for (const nw::AdCall& c : service().calls()) out.push_back(c.op);
    return out;
  }
  using Pairs = std::vector<std::pair<std::string, std::string>>;

 private:
  std::vector<std::string> files_;
};

}  // namespace menus_test
