// The touch module in the frame: after the interface has routed this frame's
// touches (so a pad knows its finger), every pad reads its finger's drag.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/core/system.h"

namespace nw {

class TouchPad;
class World;

class TouchSystem : public System {
 public:
  int order() const override { return -40; }
  void begin_frame(World& w) override;
  void scene_loaded(World& w) override { unknown_.clear(), known_.clear(); }

  void add(TouchPad* p);
  void remove(TouchPad* p);
  const std::vector<TouchPad*>& pads() const { return pads_; }
  // Names asked for that no pad declares, each reported once per scene.
  bool report_unknown(const std::string& name) { return unknown_.insert(name).second; }
  bool reported_unknown(const std::string& name) const { return unknown_.count(name) != 0; }
  // Names found declared on some pad (maybe hidden), so a hidden pad is not searched for every frame.
  std::set<std::string>& known() { return known_; }

 private:
  std::vector<TouchPad*> pads_;
  std::set<std::string> unknown_, known_;
};

TouchSystem& touch_system(World& w);

}  // namespace nw
