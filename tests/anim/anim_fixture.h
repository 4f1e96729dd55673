// A small stage for clip tests: a world with the animation module, an object
// with an Animation, and a script that counts the operations clips call.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/anim/anim.h"
#include "tests/support/world_helpers.h"
#include "tests/ui/world_teardown.h"

namespace nw::test {

class ClipListener : public Behaviour {
  NW_TYPE(ClipListener, Behaviour)
 public:
  int steps = 0;
  int hits = 0;
  int last_hit = 0;
  float openness = 0;
  Color tint{1, 1, 1, 1};
  int stage = 0;
  bool lit = false;
  void describe(Describe& d) override {
    d.field("steps", steps).field("openness", openness).field("tint", tint).field("stage", stage).field("lit", lit);
    d.op("step", &ClipListener::step);
    d.op("hitPlayer", &ClipListener::hitPlayer);
    d.op("startClosing", &ClipListener::startClosing);
  }
  void step() { ++steps; }
  void hitPlayer(int amount) { ++hits, last_hit = amount; }
  void startClosing() { get_component<Animation>()->play("close"); }
};

inline std::shared_ptr<ClipSet> clips_from(const std::string& json) {
  std::string error;
  auto set = parse_clipset_text(json, "test clips", error);
  EXPECT_TRUE(set) << error;
  return set;
}

struct AnimStage : ::testing::Test {
  AnimStage() {
    register_anim(w);
    w.types().add<ClipListener>();
  }
  ~AnimStage() override { take_down(w); }
  // An object "Door" with the clips and a listener.
  Animation& make(const std::string& clips_json, const std::string& name = "Door") {
    obj = &w.create(name);
    listener = &obj->add_component<ClipListener>();
    Animation& a = obj->add_component<Animation>();
    a.clips.set(clips_from(clips_json), "test clips");
    return a;
  }
  void run(double seconds, float dt = 0.02f) { step(w, seconds, dt); }
  float x() const { return obj->transform().local_position().x; }

  World w;
  GameObject* obj = nullptr;
  ClipListener* listener = nullptr;
};

}  // namespace nw::test
