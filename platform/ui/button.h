// A button: a tap that lands on it and is released over it runs its click calls
// (see ui_event.h for how the scene binds them).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/pointer.h"
#include "platform/ui/ui_event.h"

namespace nw {

class Button : public Component, public PointerHandler {
  NW_TYPE(Button, Component)
 public:
  bool interactable = true;
  RefList<GameObject> on_click_targets;
  std::vector<std::string> on_click;

  void describe(Describe& d) override;
  void awake() override;
  void on_disable() override;

  // Runs the click calls and listeners, as a tap released over the button does.
  void click();
  void add_listener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
  bool pressed() const { return presses_ > 0; }
  // The colour the button's own image is drawn with: darker while pressed, faded while not interactable.
  Color tint() const;
  // Checks the click calls (logged once); the problems found.
  std::vector<std::string> check_bindings(const std::string& where = {});
  bool bindings_checked() const { return event_.checked(); }

  void on_pointer_down(const PointerEvent& e) override;
  void on_pointer_up(const PointerEvent& e) override;
  void on_pointer_click(const PointerEvent& e) override;

 private:
  UiEvent event_{"on_click_targets", "on_click"};
  std::vector<std::function<void()>> listeners_;
  int presses_ = 0;
};

}  // namespace nw
