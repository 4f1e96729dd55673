/*
 * Answers questions about the live world by searching it afresh: scripts by type name, their
 * fields as JSON, objects by name or tag, and buttons by what they call or say. Script lookups go
 * through component_on, which turns a type name into a component, and the field readers build on
 * it. Only Finder keeps state between calls, and its three methods share one remembered object and
 * one countdown. Failed lookups come back as null, false or a fallback, so callers test the
 * result.
 */
#include "tools/bot/world_view.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/physics/components.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace nwbot {

using nw::GameObject;
using nw::Vec3;

// The name is looked up in the world's own type table first, so a type the world does not know
// gives null just as an object without that component does.
nw::Component* component_on(GameObject& o, std::string_view type) {
  const nw::TypeInfo* t = o.world().types().find(std::string(type));
  return t ? o.get_component(*t) : nullptr;
}

nlohmann::json read_field(GameObject& o, std::string_view type, const std::string& field) {
  nw::Component* c = component_on(o, type);
  if (!c) return nullptr;
  auto v = nw::component_field(*c, field);
  return v ? *v : nlohmann::json();
}

// A boolean reads as 1 or 0. The fallback is returned for a missing script or field and also for a
// value of another kind, such as a string.
double read_number(GameObject& o, std::string_view type, const std::string& field, double fallback) {
  nlohmann::json v = read_field(o, type, field);
  if (v.is_number()) return v.get<double>();
  if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
  return fallback;
}

// A number other than zero counts as true; a missing field counts as false.
bool read_flag(GameObject& o, std::string_view type, const std::string& field) {
  nlohmann::json v = read_field(o, type, field);
  return v.is_boolean() ? v.get<bool>() : (v.is_number() && v.get<double>() != 0);
}

GameObject* shown_with(nw::World& w, std::string_view type) {
  const nw::TypeInfo* t = w.types().find(std::string(type));
  if (!t) return nullptr;
  for (GameObject* o : w.objects())
    if (o->active_in_hierarchy() && !o->destroyed() && o->get_component(*t)) return o;
  return nullptr;
}

GameObject* any_with(nw::World& w, std::string_view type) {
  const nw::TypeInfo* t = w.types().find(std::string(type));
  if (!t) return nullptr;
  for (GameObject* o : w.objects())
    if (!o->destroyed() && o->get_component(*t)) return o;
  return nullptr;
}

GameObject* shown_named(nw::World& w, std::string_view name) {
  auto r = w.find(name);
  return r ? r.get() : nullptr;
}

std::vector<GameObject*> shown_tagged(nw::World& w, std::string_view tag, Vec3 from) {
  std::vector<GameObject*> out = w.find_all_with_tag(tag);
  // Destroyed objects go before the sort, because the comparison asks for each object's collider
  // and transform.
  std::erase_if(out, [](GameObject* o) { return o->destroyed(); });
  std::sort(out.begin(), out.end(), [&](GameObject* a, GameObject* b) {
    return nw::distance(from, aim_point(*a)) < nw::distance(from, aim_point(*b));
  });
  return out;
}

// A solid collider is preferred to a trigger, since a trigger may be a wide volume round the thing
// itself.
Vec3 aim_point(GameObject& o) {
  for (nw::Collider* c : o.get_components<nw::Collider>())
    if (!c->is_trigger) return o.transform().transform_point(c->center);
  if (auto c = o.get_component<nw::Collider>()) return o.transform().transform_point(c->center);
  return o.transform().position();
}

float heading_of(Vec3 dir) { return std::atan2(dir.x, dir.z) * nw::kRad2Deg; }

float heading_difference(float a, float b) {
  // The remainder lies in [-180, 180]: for a = 10 and b = 350, -340 becomes 20. The next line
  // moves -180 to 180, so a half turn has one value.
  float d = std::remainder(a - b, 360.0f);
  return d <= -180.0f ? d + 360.0f : d;
}

// After a failed search the next 30 calls return null without searching; the wait is counted in
// calls, not seconds. A remembered object that has since been destroyed is searched for again at
// once.
GameObject* Finder::any(nw::World& w) {
  if (found_ && !found_->destroyed()) return found_.get();
  if (retry_in_ > 0) {
    --retry_in_;
    return nullptr;
  }
  GameObject* o = any_with(w, type_);
  if (o) found_ = o->ref();
  else retry_in_ = 30;
  return o;
}

GameObject* Finder::shown(nw::World& w) {
  GameObject* o = any(w);
  if (!o || !o->active_in_hierarchy()) return nullptr;
  nw::Component* c = component_on(*o, type_);
  return c && c->enabled() ? o : nullptr;
}

bool Finder::rect(nw::World& w, nw::UiRect& out) {
  GameObject* o = shown(w);
  return o && screen_rect(*o, out);
}

// `out` may already be overwritten when an empty rectangle makes this return false.
bool screen_rect(GameObject& element, nw::UiRect& out) {
  if (!element.active_in_hierarchy()) return false;
  auto rt = element.get_component<nw::RectTransform>();
  if (!rt) return false;
  out = rt->screen_rect();
  return out.w > 0 && out.h > 0;
}

namespace {

bool clickable(GameObject& o, nw::Button& b) {
  nw::UiRect r;
  return o.active_in_hierarchy() && b.enabled() && b.interactable && screen_rect(o, r);
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Goes depth first, an element's own text before its children's. A hidden element cuts off
// everything below it.
void collect_text(GameObject& o, std::string& out) {
  if (!o.active_in_hierarchy()) return;
  for (nw::Text* t : o.get_components<nw::Text>()) {
    if (!t->text.empty()) out += (out.empty() ? "" : " ") + t->text;
  }
  for (nw::Transform* c : o.transform().children()) collect_text(c->game_object(), out);
}

}  // namespace

// Only the operation's name is compared, and exactly; calls that do not parse are passed over.
GameObject* button_calling(nw::World& w, std::string_view op) {
  for (GameObject* o : w.objects()) {
    if (o->destroyed() || !o->active_in_hierarchy()) continue;
    for (nw::Button* b : o->get_components<nw::Button>()) {
      if (!clickable(*o, *b)) continue;
      for (const std::string& call : b->on_click) {
        nw::UiCall c;
        std::string why;
        if (nw::parse_ui_call(call, &c, &why) && c.op == op) return o;
      }
    }
  }
  return nullptr;
}

std::string text_of(GameObject& element) {
  std::string out;
  collect_text(element, out);
  return out;
}

GameObject* button_labelled(nw::World& w, std::string_view label) {
  std::string want = lower(std::string(label));
  for (GameObject* o : w.objects()) {
    if (o->destroyed() || !o->active_in_hierarchy()) continue;
    for (nw::Button* b : o->get_components<nw::Button>())
      if (clickable(*o, *b) && lower(text_of(*o)).find(want) != std::string::npos) return o;
  }
  return nullptr;
}

}  // namespace nwbot
