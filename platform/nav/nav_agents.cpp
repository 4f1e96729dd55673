#include "platform/nav/nav_agents.h"

#include <recastnavigation/DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/nav/nav_mesh_impl.h"

namespace nw::nav {
namespace {

static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "path buffers are 32-bit polygon refs");

// Corners looked ahead each frame. Enough to brake for the end of the path whenever it
// matters; a longer path is measured in full only when the end could be close.
constexpr int kLookAheadCorners = 8;
// Below this much room left before the stopping point an agent counts as arrived.
constexpr float kArrived = 1e-3f;
// How far ahead the corridor is checked for a straighter line of sight each frame.
constexpr float kShortcutRange = 15.0f;
// A destination that moves a little (a chased player's step) drags the end of the
// corridor along the floor instead of planning again. Once the drags add up to this
// much a full plan follows, so the corridor never strays far from the shortest way.
constexpr float kMaxDrag = 1.0f;
constexpr float kDragBudget = 2.0f;

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

float sanitize(float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; }

AgentParams sanitize(AgentParams p) {
  p.speed = sanitize(p.speed);
  p.acceleration = sanitize(p.acceleration);
  p.angular_speed = sanitize(p.angular_speed);
  p.stopping_distance = sanitize(p.stopping_distance);
  p.radius = sanitize(p.radius);
  p.height = sanitize(p.height);
  return p;
}

}  // namespace

struct NavAgents::Agent {
  std::uint32_t generation = 0;
  bool alive = false;
  AgentParams params;
  dtPathCorridor corridor;
  bool on_mesh = false;
  bool has_path = false;
  bool stopped = false;
  PathStatus status = PathStatus::Invalid;
  Vec3 loose_position;  // where an agent off the mesh stands
  Vec3 destination;
  Vec3 velocity;
  Vec3 desired;
  Vec3 steer;  // horizontal velocity carried from frame to frame
  Quat rotation;
  float drag = 0;
  int corner_count = 0;
  float corners[kLookAheadCorners * 3] = {};
  unsigned char corner_flags[kLookAheadCorners] = {};
  dtPolyRef corner_polys[kLookAheadCorners] = {};
  mutable float remaining = -1;  // cached full distance to the path's end, -1 when unknown

  Vec3 corner(int i) const { return to_vec3(&corners[i * 3]); }
  Vec3 position() const { return on_mesh ? to_vec3(corridor.getPos()) : loose_position; }
  bool end_in_sight() const {
    return corner_count == 0 || (corner_flags[corner_count - 1] & DT_STRAIGHTPATH_END) != 0;
  }
  // Path length through the looked-ahead corners: exact when the end is among them.
  float corner_distance() const {
    float d = 0;
    Vec3 from = to_vec3(corridor.getPos());
    for (int i = 0; i < corner_count; ++i) {
      d += distance(from, corner(i));
      from = corner(i);
    }
    return d;
  }
  void clear_path() {
    has_path = false;
    status = PathStatus::Invalid;
    corner_count = 0;
    remaining = -1;
    drag = 0;
  }
};

NavAgents::NavAgents(std::shared_ptr<NavMesh> mesh) : mesh_(std::move(mesh)) {}
NavAgents::~NavAgents() = default;

NavAgents::Agent* NavAgents::find(AgentId id) const {
  if (id.index >= slots_.size()) return nullptr;
  Agent* a = slots_[id.index].get();
  return a->alive && a->generation == id.generation ? a : nullptr;
}

bool NavAgents::valid(AgentId id) const { return find(id) != nullptr; }

std::size_t NavAgents::agent_count() const { return slots_.size() - free_slots_.size(); }

AgentId NavAgents::add_agent(Vec3 position, const AgentParams& params) {
  std::uint32_t index;
  if (!free_slots_.empty()) {
    index = free_slots_.back();
    free_slots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(std::make_unique<Agent>());
    slots_.back()->corridor.init(kMaxPathPolys);
  }
  Agent& a = *slots_[index];
  const std::uint32_t generation = a.generation;
  a.alive = true;
  a.params = sanitize(params);
  a.stopped = false;
  a.rotation = Quat::identity();
  a.loose_position = position;
  a.on_mesh = false;
  a.velocity = a.desired = a.steer = Vec3::zero();
  a.clear_path();
  if (auto p = mesh_->impl_->snap(position, search_extents_)) {
    a.corridor.reset(p->poly, DtVec(p->point));
    a.on_mesh = true;
  }
  return {index, generation};
}

bool NavAgents::remove_agent(AgentId id) {
  Agent* a = find(id);
  if (!a) return false;
  a->alive = false;
  a->generation += 1;  // every id handed out for this slot is now stale
  free_slots_.push_back(id.index);
  return true;
}

void NavAgents::refresh_corners(Agent& a) {
  const NavMesh::Impl& m = *mesh_->impl_;
  a.corner_count = a.corridor.findCorners(a.corners, a.corner_flags, a.corner_polys,
                                          kLookAheadCorners, m.query, &m.filter);
  if (a.corner_count == 0) {
    // Detour drops an end closer than a centimetre; keep steering onto it so the last
    // few millimetres are braked through like the rest.
    const float* target = a.corridor.getTarget();
    std::copy(target, target + 3, a.corners);
    a.corner_flags[0] = DT_STRAIGHTPATH_END;
    a.corner_polys[0] = a.corridor.getLastPoly();
    a.corner_count = 1;
  }
  a.remaining = -1;
}

bool NavAgents::replan(Agent& a, Vec3 target_point, std::uint32_t target_poly) {
  const NavMesh::Impl& m = *mesh_->impl_;
  const MeshPoint start{a.corridor.getFirstPoly(), to_vec3(a.corridor.getPos())};
  const MeshPoint goal{target_poly, target_point};
  Vec3 end;
  const PathStatus status = m.plan(start, goal, scratch_polys_, end);
  if (status == PathStatus::Invalid) return false;
  a.corridor.setCorridor(DtVec(end), scratch_polys_.data(), static_cast<int>(scratch_polys_.size()));
  a.has_path = true;
  a.status = status;
  a.drag = 0;
  refresh_corners(a);
  return true;
}

bool NavAgents::set_destination(AgentId id, Vec3 point) {
  Agent* a = find(id);
  if (!a || !a->on_mesh) return false;
  const NavMesh::Impl& m = *mesh_->impl_;
  auto goal = m.snap(point, search_extents_);
  if (!goal) return false;

  // Scripts set the destination every frame, mostly to the same waypoint; the mesh does
  // not change, so neither does the way there (nor the lack of one).
  if (a->has_path && (goal->point - a->destination).sqr_length() < 1e-8f) return true;

  const float moved = distance(flat(goal->point), flat(a->destination));
  if (a->has_path && a->status == PathStatus::Complete && moved <= kMaxDrag &&
      a->drag + moved <= kDragBudget) {
    // Only a drag that reaches the new point exactly, without a wall in between, keeps
    // the corridor; the target is then set again at its true height on the floor.
    if (a->corridor.moveTargetPosition(DtVec(goal->point), m.query, &m.filter) &&
        a->corridor.getLastPoly() == goal->poly &&
        distance(flat(to_vec3(a->corridor.getTarget())), flat(goal->point)) < 1e-3f) {
      scratch_polys_.assign(a->corridor.getPath(), a->corridor.getPath() + a->corridor.getPathCount());
      a->corridor.setCorridor(DtVec(goal->point), scratch_polys_.data(),
                              static_cast<int>(scratch_polys_.size()));
      a->destination = goal->point;
      a->drag += moved;
      refresh_corners(*a);
      return true;
    }
  }
  if (!replan(*a, goal->point, goal->poly)) {
    a->clear_path();
    a->corridor.reset(a->corridor.getFirstPoly(), a->corridor.getPos());
    return false;
  }
  a->destination = goal->point;
  return true;
}

void NavAgents::reset_path(AgentId id) {
  Agent* a = find(id);
  if (!a || !a->on_mesh) return;
  a->clear_path();
  a->corridor.reset(a->corridor.getFirstPoly(), a->corridor.getPos());
}

bool NavAgents::warp(AgentId id, Vec3 position) {
  Agent* a = find(id);
  if (!a) return false;
  auto p = mesh_->impl_->snap(position, search_extents_);
  if (!p) return false;
  a->corridor.reset(p->poly, DtVec(p->point));
  a->on_mesh = true;
  a->clear_path();
  a->velocity = a->desired = a->steer = Vec3::zero();
  return true;
}

float NavAgents::steering_remaining(const Agent& a) const {
  const float seen = a.corner_distance();
  if (a.end_in_sight()) return seen;
  // The end lies beyond the looked-ahead corners. Measure it only if it could be
  // within braking distance; otherwise the corners' sum is as good as the truth.
  const AgentParams& p = a.params;
  const float braking = p.acceleration > 0 ? p.speed * p.speed / (2 * p.acceleration) + p.speed * 0.1f
                                           : std::numeric_limits<float>::infinity();
  if (seen > p.stopping_distance + braking) return seen;
  return measured_remaining(a);
}

void NavAgents::step(Agent& a, float dt) {
  const NavMesh::Impl& m = *mesh_->impl_;
  const AgentParams& p = a.params;
  const Vec3 before = to_vec3(a.corridor.getPos());

  // Room left before the stopping point, measured along the path. The wanted speed is
  // the one from which braking at the acceleration, one frame at a time, ends exactly
  // there: n frames shedding a*dt each cover a*dt^2 * n(n+1)/2. As frames get shorter
  // this tends to the continuous v = sqrt(2 a d).
  float room = std::numeric_limits<float>::infinity();
  Vec3 desired;
  if (a.has_path) {
    room = std::max(0.0f, steering_remaining(a) - p.stopping_distance);
    if (!a.stopped && room > kArrived && a.corner_count > 0) {
      Vec3 dir = flat(a.corner(0) - before);
      if (dir.sqr_length() < 1e-8f && a.corner_count > 1) dir = flat(a.corner(1) - before);
      const float step = p.acceleration * dt;
      const float braking = step > 0 ? step * (std::sqrt(0.25f + 2 * room / (step * dt)) - 0.5f) : 0;
      const float top = std::min(p.speed, braking);
      desired = dir.normalized() * top;
    }
  }
  a.desired = desired;

  Vec3 change = desired - a.steer;
  const float max_change = p.acceleration * dt;
  if (change.sqr_length() > max_change * max_change) change = change.normalized() * max_change;
  a.steer += change;

  // Never step past the stopping point, even when there is no room to brake: the
  // destination jumped close, or the stopping distance grew.
  Vec3 move = a.steer * dt;
  const float len = move.length();
  if (len > room) move = room > 0 ? move * (room / len) : Vec3::zero();
  if (move.sqr_length() > 0) a.corridor.movePosition(DtVec(before + move), m.query, &m.filter);

  const Vec3 after = to_vec3(a.corridor.getPos());
  a.velocity = (after - before) / dt;
  // Walls take away the part of the velocity that pushed into them.
  a.steer = flat(a.velocity);

  if (a.has_path) {
    refresh_corners(a);
    if (a.corner_count > 0) {
      const int polys = a.corridor.getPathCount();
      a.corridor.optimizePathVisibility(&a.corners[std::min(1, a.corner_count - 1) * 3],
                                        kShortcutRange, m.query, &m.filter);
      if (a.corridor.getPathCount() != polys) refresh_corners(a);
    }
  }

  if (p.update_rotation) {
    const Vec3 heading = flat(a.velocity);
    if (heading.sqr_length() > 1e-8f)
      a.rotation = rotate_towards(a.rotation, Quat::look_rotation(heading), p.angular_speed * dt);
  }
}

void NavAgents::update(float dt) {
  if (!(dt > 0) || !std::isfinite(dt)) return;
  for (auto& slot : slots_)
    if (slot->alive && slot->on_mesh) step(*slot, dt);
}

AgentParams NavAgents::params(AgentId id) const {
  const Agent* a = find(id);
  return a ? a->params : AgentParams{};
}

void NavAgents::set_params(AgentId id, const AgentParams& params) {
  if (Agent* a = find(id)) a->params = sanitize(params);
}

void NavAgents::set_speed(AgentId id, float speed) {
  if (Agent* a = find(id)) a->params.speed = sanitize(speed);
}

void NavAgents::set_stopping_distance(AgentId id, float d) {
  if (Agent* a = find(id)) a->params.stopping_distance = sanitize(d);
}

void NavAgents::set_update_rotation(AgentId id, bool on) {
  if (Agent* a = find(id)) a->params.update_rotation = on;
}

bool NavAgents::is_stopped(AgentId id) const {
  const Agent* a = find(id);
  return a && a->stopped;
}

void NavAgents::set_stopped(AgentId id, bool stopped) {
  if (Agent* a = find(id)) a->stopped = stopped;
}

bool NavAgents::on_mesh(AgentId id) const {
  const Agent* a = find(id);
  return a && a->on_mesh;
}

Vec3 NavAgents::position(AgentId id) const {
  const Agent* a = find(id);
  return a ? a->position() : Vec3{};
}

Vec3 NavAgents::velocity(AgentId id) const {
  const Agent* a = find(id);
  return a ? a->velocity : Vec3{};
}

Vec3 NavAgents::desired_velocity(AgentId id) const {
  const Agent* a = find(id);
  return a ? a->desired : Vec3{};
}

Quat NavAgents::rotation(AgentId id) const {
  const Agent* a = find(id);
  return a ? a->rotation : Quat::identity();
}

void NavAgents::set_rotation(AgentId id, Quat rotation) {
  if (Agent* a = find(id)) a->rotation = rotation.normalized();
}

bool NavAgents::has_path(AgentId id) const {
  const Agent* a = find(id);
  return a && a->has_path;
}

PathStatus NavAgents::path_status(AgentId id) const {
  const Agent* a = find(id);
  return a && a->has_path ? a->status : PathStatus::Invalid;
}

Vec3 NavAgents::destination(AgentId id) const {
  const Agent* a = find(id);
  return a && a->has_path ? a->destination : (a ? a->position() : Vec3{});
}

std::vector<Vec3> NavAgents::corners_of(const Agent& a) const {
  std::vector<Vec3> out;
  if (!a.has_path) {
    out.push_back(a.position());
    return out;
  }
  const NavMesh::Impl& m = *mesh_->impl_;
  const int polys = a.corridor.getPathCount();
  const int max_corners = polys + 2;
  std::vector<float> buf(static_cast<std::size_t>(max_corners) * 3);
  int count = 0;
  m.query->findStraightPath(a.corridor.getPos(), a.corridor.getTarget(), a.corridor.getPath(), polys,
                            buf.data(), nullptr, nullptr, &count, max_corners);
  for (int i = 0; i < count; ++i) out.push_back(to_vec3(&buf[static_cast<std::size_t>(i) * 3]));
  return out;
}

float NavAgents::measured_remaining(const Agent& a) const {
  if (!a.has_path) return 0;
  if (a.remaining >= 0) return a.remaining;
  if (a.end_in_sight()) {
    a.remaining = a.corner_distance();
  } else {
    const std::vector<Vec3> corners = corners_of(a);
    float d = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) d += distance(corners[i - 1], corners[i]);
    a.remaining = d;
  }
  return a.remaining;
}

std::vector<Vec3> NavAgents::path_corners(AgentId id) const {
  const Agent* a = find(id);
  if (!a || !a->on_mesh) return {};
  return corners_of(*a);
}

float NavAgents::remaining_distance(AgentId id) const {
  const Agent* a = find(id);
  return a ? measured_remaining(*a) : 0.0f;
}

}  // namespace nw::nav
