// A script that writes every callback it receives into a shared trace.
#pragma once

#include <string>
#include <vector>

#include "platform/core/core.h"

namespace nw::test {

// Collects the order of engine callbacks: each Recorder appends its label and a callback name to
// one trace that all instances share. The trace is a function-local static, so it outlives any
// World and keeps its entries until a test clears it.
inline std::vector<std::string>& trace() {
  static std::vector<std::string> t;
  return t;
}

class Recorder : public Behaviour {
  NW_TYPE(Recorder, Behaviour)
  std::string label = "r";
  int ticks = 0;
  Ref<GameObject> other;
  void describe(Describe& d) override {
    d.field("label", label).field("ticks", ticks).field("other", other);
    d.op("Poke", &Recorder::Poke);
  }
  void awake() override { trace().push_back(label + ".awake"); }
  void on_enable() override { trace().push_back(label + ".enable"); }
  void start() override { trace().push_back(label + ".start"); }
  void fixed_update() override { trace().push_back(label + ".fixed"); }
  // Besides writing to the trace this changes a described field, so ticks counts the updates of
  // this instance alone.
  void update() override { ++ticks; trace().push_back(label + ".update"); }
  void late_update() override { trace().push_back(label + ".late"); }
  void on_disable() override { trace().push_back(label + ".disable"); }
  void on_destroy() override { trace().push_back(label + ".destroy"); }
  void Poke() { trace().push_back(label + ".poke"); }
};

}  // namespace nw::test
