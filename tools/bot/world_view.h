// What the bot reads from the game to decide what to do, as a player reads
// the screen: objects by name and tag, where they stand, what a script shows
// (a caption, a digit, a key count), which buttons are on the interface.
// Reading only: nothing here changes the world.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/core.h"
#include "platform/ui/ui_draw_list.h"

namespace nwbot {

// The first component of the named script or engine type on `o`; null when none.
nw::Component* component_on(nw::GameObject& o, std::string_view type);
// A field of the named script on `o`; null JSON when the script or the field is missing.
nlohmann::json read_field(nw::GameObject& o, std::string_view type, const std::string& field);
double read_number(nw::GameObject& o, std::string_view type, const std::string& field, double fallback = 0);
bool read_flag(nw::GameObject& o, std::string_view type, const std::string& field);

// The first shown object that carries the named script; null when none.
nw::GameObject* shown_with(nw::World& w, std::string_view type);
// The first object, shown or hidden, that carries the named script.
nw::GameObject* any_with(nw::World& w, std::string_view type);
// A shown object by name (or "A/B" path); null when none.
nw::GameObject* shown_named(nw::World& w, std::string_view name);
// Shown objects with the tag, nearest to `from` first.
std::vector<nw::GameObject*> shown_tagged(nw::World& w, std::string_view tag, nw::Vec3 from);

// Where a player aims on an object: the middle of its collider, else its position.
nw::Vec3 aim_point(nw::GameObject& o);
inline nw::Vec3 flat(nw::Vec3 v) { return {v.x, 0, v.z}; }
inline float flat_distance(nw::Vec3 a, nw::Vec3 b) { return flat(b - a).length(); }
// Heading in degrees of a horizontal direction: 0 along +z, positive toward +x.
float heading_of(nw::Vec3 dir);
// a - b wrapped to (-180, 180].
float heading_difference(float a, float b);

// Finds the object that carries a script once and remembers it while it
// lives, so the level's thousands of objects are not searched every frame;
// while there is none, it looks again now and then.
class Finder {
 public:
  explicit Finder(std::string type) : type_(std::move(type)) {}
  // The object, shown or hidden; null when there is none.
  nw::GameObject* any(nw::World& w);
  // The object while it is shown (and its script enabled); null otherwise.
  nw::GameObject* shown(nw::World& w);
  // The screen rectangle of the shown interface element that carries the script.
  bool rect(nw::World& w, nw::UiRect& out);

 private:
  std::string type_;
  nw::Ref<nw::GameObject> found_;
  int retry_in_ = 0;
};

// ---- the interface
// The screen rectangle of a shown interface element.
bool screen_rect(nw::GameObject& element, nw::UiRect& out);
// A shown, interactable button whose click calls `op` ("nr1Pluss", "clickEasy").
nw::GameObject* button_calling(nw::World& w, std::string_view op);
// The text shown on an element and its children, joined with spaces.
std::string text_of(nw::GameObject& element);
// A shown, interactable button whose label contains `label` (any case).
nw::GameObject* button_labelled(nw::World& w, std::string_view label);

}  // namespace nwbot
