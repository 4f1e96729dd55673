// Reads any field of any component as JSON, by the component's own field
// declaration: the automation interface's probes and the state hash use it.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace nw {

class Component;
class GameObject;
class World;

// All fields of a component.
nlohmann::json component_fields(Component& c);
// One field; nullopt when the component has no such field.
std::optional<nlohmann::json> component_field(Component& c, const std::string& name);
// Sets one field from JSON; false (with `why`) on an unknown field or a wrong type.
bool set_component_field(Component& c, const std::string& name, const nlohmann::json& value, std::string* why);
// Name, tag, layer, active flags and world transform.
nlohmann::json object_summary(GameObject& o);
// A hash of every object's name, active state and transform and every script field.
uint64_t world_state_hash(World& w);

}  // namespace nw
