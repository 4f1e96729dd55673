// The calls an interface event makes, bound in scene data. A button's click or a
// slider's value change holds a list of target objects and a list of calls, one
// for each target:
//   "ClickPlayButton.clickPlay"   that component's operation on the target
//   "clickPlay"                   the operation on every script of the target that has it
//   "soundEffects.playClip(3)"    with a fixed argument: a number, true/false or text
// A slider's value goes to operations that take a number and have no fixed argument.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace nw {

class World;

struct UiCall {
  std::string component;  // empty: every script of the target
  std::string op;
  std::string arg;
  bool has_arg = false;
};

// False, with `why`, for text that is not a call.
bool parse_ui_call(const std::string& text, UiCall* out, std::string* why);

// The file of the scene being loaded or played, for messages; empty when none.
std::string ui_scene_file(World& w);

class UiEvent {
 public:
  // `targets_field` and `calls_field` name the two lists in messages.
  UiEvent(const char* targets_field, const char* calls_field) : targets_field_(targets_field), calls_field_(calls_field) {}

  // Checks every call against its target. Each problem is logged once, as an
  // error, after `where` (the scene file, when known); all are returned.
  std::vector<std::string> check(Component& owner, const RefList<GameObject>& targets, const std::vector<std::string>& calls,
                                 bool passes_value, const std::string& where = {});
  bool checked() const { return checked_; }
  // Runs the calls in order; `value` is the slider's value, or nullptr.
  void fire(Component& owner, const RefList<GameObject>& targets, const std::vector<std::string>& calls, const float* value);

 private:
  struct Resolved {
    GameObject* target = nullptr;
    Component* component = nullptr;  // nullptr: every script of the target
    std::string op;
    OpArg arg;
  };
  bool resolve(const RefList<GameObject>& targets, const std::vector<std::string>& calls, size_t i, const float* value,
               bool passes_value, Resolved* out, std::string* why) const;
  void report(Component& owner, size_t i, const std::string& call, const std::string& why, const std::string& where,
              std::vector<std::string>* out);

  const char* targets_field_;
  const char* calls_field_;
  bool checked_ = false;
  std::set<std::string> reported_;
};

}  // namespace nw
