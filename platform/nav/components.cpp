/*
 * Walks scene objects over a navigation mesh built from the scene's static colliders. NavSystem
 * owns the mesh and the agent simulation; a NavMeshAgent holds settings and a handle into that
 * simulation, which it joins in on_enable and leaves in on_disable. Each frame, moves made by
 * scripts are fed in, the simulation steps, and the results are written back to the transforms.
 * While an agent is off the mesh, its setters still store their values for the next time it joins.
 */
#include "platform/nav/components.h"

#include <algorithm>
#include <map>

#include "platform/physics/components.h"

namespace nw {

// Builds the scene's mesh when a scene loads and walks the agents each frame.
class NavSystem : public System {
 public:
  int order() const override { return 20; }
  std::shared_ptr<nav::NavMesh> mesh;
  std::unique_ptr<nav::NavAgents> agents;
  std::vector<NavMeshAgent*> waiting;  // enabled before a mesh existed
  std::vector<NavMeshAgent*> live;     // on the mesh
  std::map<NavMeshAgent*, Vec3> written;  // where each agent last put its object
  // One size for the whole mesh: build cuts it with these, while an agent's own radius and height
  // go only into its AgentParams. A scene that gives no number keeps the earlier value.
  float agent_radius = 0.4f, agent_height = 1.8f;
  void scene_settings(World&, const nlohmann::json& s) override {
    if (s.contains("nav_agent_radius") && s["nav_agent_radius"].is_number()) agent_radius = s["nav_agent_radius"];
    if (s.contains("nav_agent_height") && s["nav_agent_height"].is_number()) agent_height = s["nav_agent_height"];
  }

  bool build(World& w, std::string* error);
  void attach(NavMeshAgent& a);
  void detach(NavMeshAgent& a);
  void scene_loaded(World& w) override {
    std::string err;
    if (!build(w, &err) && !err.empty()) w.log().warning("navigation: " + err);
  }
  void scene_unloading(World&) override {
    waiting.clear();
    written.clear();
    live.clear();
  }
  void animate(World& w, float dt) override;
  nav::AgentParams params(const NavMeshAgent& a) const {
    nav::AgentParams p;
    p.speed = a.speed;
    p.acceleration = a.acceleration;
    p.angular_speed = a.angular_speed;
    p.stopping_distance = a.stopping_distance;
    p.radius = a.radius;
    p.height = a.height;
    p.update_rotation = a.update_rotation;
    return p;
  }
};

static NavSystem& nav_system(World& w) {
  if (auto* s = w.system<NavSystem>()) return *s;
  return w.add_system<NavSystem>();
}

bool NavSystem::build(World& w, std::string* error) {
  nav::TriangleSoup soup;
  for (Collider* c : w.find_objects_of_type<Collider>()) {
    if (!c->enabled() || c->is_trigger || !c->navigation_static) continue;
    if (c->game_object().get_component<Rigidbody>()) continue;
    Transform& t = c->transform();
    if (auto* box = dynamic_cast<BoxCollider*>(c)) {
      Mat4 m = t.local_to_world() * Mat4::trs(box->center, Quat::identity(), box->size);
      // Half extents of 0.5 make a unit cube, which the matrix scales by the box size: a size of
      // (4, 1, 2) reaches 2, 0.5 and 1 each way from the center, before the object's own
      // transform.
      soup.add_box(m, {0.5f, 0.5f, 0.5f});
    } else if (dynamic_cast<TerrainCollider*>(c)) {
      auto terrain = c->game_object().get_component<Terrain>();
      if (!terrain) continue;
      // n samples along a side enclose n - 1 cells, so 129 samples over a length of 128 give cells
      // of 1. The lower limit of 2 keeps the divisor from being zero.
      int n = std::max(2, terrain->samples);
      soup.add_height_field(t.position(), terrain->size_x / (n - 1), n - 1, n - 1, terrain->heights());
    }
  }
  nav::BuildSettings s;
  s.agent_radius = agent_radius;
  s.agent_height = agent_height;
  if (soup.empty()) {
    mesh.reset();
    agents.reset();
    // False with an empty message means there was no geometry to build from, which scene_loaded
    // passes over without a warning.
    if (error) error->clear();
    return false;
  }
  auto r = nav::NavMesh::build(soup, s);
  if (!r) {
    if (error) *error = r.error;
    mesh.reset();
    agents.reset();
    return false;
  }
  mesh = r.mesh;
  agents = std::make_unique<nav::NavAgents>(mesh);
  written.clear();
  live.clear();
  for (NavMeshAgent* a : w.find_objects_of_type<NavMeshAgent>()) {
    // The old handle belongs to the simulation just replaced. It is cleared first because attach
    // returns at once for a handle that valid accepts.
    a->agent = {};
    if (a->is_active_and_enabled()) attach(*a);
  }
  waiting.clear();
  return true;
}

void NavSystem::attach(NavMeshAgent& a) {
  if (!agents) {
    if (std::find(waiting.begin(), waiting.end(), &a) == waiting.end()) waiting.push_back(&a);
    return;
  }
  if (agents->valid(a.agent)) return;
  a.agent = agents->add_agent(a.transform().position(), params(a));
  if (!agents->valid(a.agent)) {
    a.world().log().warning("navigation: " + a.game_object().path() + " is not near the navigation mesh");
    return;
  }
  // params does not carry the rotation or the stopped flag, so they are passed separately. The
  // object then moves to where the simulation put the agent, and written records that so animate
  // does not take it for a teleport.
  agents->set_rotation(a.agent, a.transform().rotation());
  agents->set_stopped(a.agent, a.is_stopped);
  Vec3 p = agents->position(a.agent);
  a.transform().set_position(p);
  written[&a] = p;
  live.push_back(&a);
}

void NavSystem::detach(NavMeshAgent& a) {
  waiting.erase(std::remove(waiting.begin(), waiting.end(), &a), waiting.end());
  written.erase(&a);
  live.erase(std::remove(live.begin(), live.end(), &a), live.end());
  if (agents && agents->valid(a.agent)) agents->remove_agent(a.agent);
  a.agent = {};
}

void NavSystem::animate(World& w, float dt) {
  if (!agents) return;
  std::vector<NavMeshAgent*> live = this->live;  // a callback may change the list
  for (NavMeshAgent* a : live) {
    if (!a->enabled() || !agents->valid(a->agent)) continue;
    // A script that moved the object (a teleport) places the agent there.
    auto it = written.find(a);
    Vec3 here = a->transform().position();
    // The limit is a squared distance, so 1e-8 means 0.0001 units: a script move of 0.001 gives
    // 1e-6 and warps the agent. The result of warp is not needed, as the second loop puts the
    // object wherever the agent then is.
    if (it != written.end() && (it->second - here).sqr_length() > 1e-8f) agents->warp(a->agent, here);
    if (!a->update_rotation) agents->set_rotation(a->agent, a->transform().rotation());
  }
  agents->update(dt);
  for (NavMeshAgent* a : live) {
    if (!a->enabled() || !agents->valid(a->agent)) continue;
    Vec3 p = agents->position(a->agent);
    a->transform().set_position(p);
    if (a->update_rotation) a->transform().set_rotation(agents->rotation(a->agent));
    written[a] = p;
  }
}

void NavMeshAgent::describe(Describe& d) {
  d.field("speed", speed).field("angular_speed", angular_speed).field("acceleration", acceleration);
  d.field("stopping_distance", stopping_distance).field("radius", radius).field("height", height);
  d.field("update_rotation", update_rotation).field("is_stopped", is_stopped);
}

bool NavMeshAgent::set_destination(Vec3 target) {
  auto& ns = nav_system(world());
  // Remembered even when the agent is off the mesh, but attach does not send it again, so a
  // destination must be set anew after the object was hidden or the mesh rebuilt.
  destination_ = target;
  if (!ns.agents || !ns.agents->valid(agent)) return false;
  return ns.agents->set_destination(agent, target);
}

Vec3 NavMeshAgent::velocity() const {
  auto& ns = nav_system(world());
  return ns.agents && ns.agents->valid(agent) ? ns.agents->velocity(agent) : Vec3{};
}
Vec3 NavMeshAgent::desired_velocity() const {
  auto& ns = nav_system(world());
  return ns.agents && ns.agents->valid(agent) ? ns.agents->desired_velocity(agent) : Vec3{};
}
float NavMeshAgent::remaining_distance() const {
  auto& ns = nav_system(world());
  // Zero also stands for an agent that is off the mesh, so zero alone does not prove arrival.
  return ns.agents && ns.agents->valid(agent) ? ns.agents->remaining_distance(agent) : 0.0f;
}
bool NavMeshAgent::has_path() const {
  auto& ns = nav_system(world());
  return ns.agents && ns.agents->valid(agent) && ns.agents->has_path(agent);
}
void NavMeshAgent::reset_path() {
  auto& ns = nav_system(world());
  if (ns.agents && ns.agents->valid(agent)) ns.agents->reset_path(agent);
}
bool NavMeshAgent::warp(Vec3 p) {
  auto& ns = nav_system(world());
  if (!ns.agents || !ns.agents->valid(agent)) {
    transform().set_position(p);
    return false;
  }
  bool ok = ns.agents->warp(agent, p);
  Vec3 at = ns.agents->position(agent);
  transform().set_position(at);
  ns.written[this] = at;
  return ok;
}
void NavMeshAgent::set_speed(float s) {
  // params reads this field when the agent next joins a mesh. Assigning the field directly would
  // not reach an agent already walking, because params is read only in attach.
  speed = s;
  auto& ns = nav_system(world());
  if (ns.agents && ns.agents->valid(agent)) ns.agents->set_speed(agent, s);
}
void NavMeshAgent::set_stopping_distance(float d) {
  stopping_distance = d;
  auto& ns = nav_system(world());
  if (ns.agents && ns.agents->valid(agent)) ns.agents->set_stopping_distance(agent, d);
}
void NavMeshAgent::set_update_rotation(bool on) {
  update_rotation = on;
  auto& ns = nav_system(world());
  if (ns.agents && ns.agents->valid(agent)) ns.agents->set_update_rotation(agent, on);
}
void NavMeshAgent::set_is_stopped(bool s) {
  is_stopped = s;
  auto& ns = nav_system(world());
  if (ns.agents && ns.agents->valid(agent)) ns.agents->set_stopped(agent, s);
}

// Hiding the agent's object takes it off the mesh; showing it again puts it on
// the mesh where the object now stands.
void NavMeshAgent::on_enable() { nav_system(world()).attach(*this); }
void NavMeshAgent::on_disable() { nav_system(world()).detach(*this); }
void NavMeshAgent::on_destroy() {
  // Looks the module up without creating one, unlike nav_system, so destroying an agent does not
  // add a module to the world.
  if (auto* ns = world().system<NavSystem>()) ns->detach(*this);
}

namespace navigation {

std::optional<Vec3> sample_position(World& w, Vec3 near, float max_distance) {
  auto& ns = nav_system(w);
  if (!ns.mesh) return std::nullopt;
  auto p = ns.mesh->nearest_point(near, {max_distance, max_distance, max_distance});
  // The search reaches max_distance along each axis, so its corners lie further away. With 2, an
  // offset of (1.5, 0, 1.5) is within reach on each axis but about 2.12 away, and is rejected.
  if (p && (*p - near).length() > max_distance) return std::nullopt;
  return p;
}

bool reachable(World& w, Vec3 from, Vec3 to) {
  auto& ns = nav_system(w);
  return ns.mesh && ns.mesh->is_reachable(from, to);
}

bool rebuild(World& w, std::string* error) { return nav_system(w).build(w, error); }

std::vector<Vec3> path(World& w, Vec3 from, Vec3 to) {
  auto& ns = nav_system(w);
  if (!ns.mesh) return {};
  auto p = ns.mesh->find_path(from, to);
  // A path that stops short of the goal counts as none, so an empty result means no mesh or no
  // complete path.
  if (p.status != nav::PathStatus::Complete) return {};
  return p.corners;
}

}  // namespace navigation

void register_nav_types(TypeRegistry& r) { r.add<NavMeshAgent>(); }

void add_nav_system(World& w) { nav_system(w); }

}  // namespace nw
