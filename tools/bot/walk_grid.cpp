#include "tools/bot/walk_grid.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "platform/nav/components.h"
#include "platform/physics/components.h"

namespace nwbot {

using nw::Vec3;

namespace {

constexpr float kTop = 20.0f;        // rays down start this high
constexpr float kDepth = 45.0f;      // and reach this far
constexpr float kHeadroom = 1.9f;    // the player's height (1.8) and a little
constexpr float kStep = 0.4f;        // the highest step he walks up (stairs rise 0.26)
constexpr float kDrop = 1.0f;        // the deepest he steps down
// How much the search leans toward the goal: a little past the shortest way, for
// far fewer cells felt out on long walks round a building.
constexpr float kGreed = 1.8f;
constexpr float kKnee = 0.45f;       // rays across go at knee and at chest height
constexpr float kChest = 1.3f;
constexpr float kBodyRadius = 0.4f;
constexpr float kLeeway = 0.8f;      // round the player, tight cells still lead out  // the player's capsule (0.35) and a little room

const char* const kDoorScripts[] = {"OpenCloseOldDoor", "OpenCloseDoors", "openCloseGarderob", "openCloseGarderobH",
                                    "openCloseCabinetH", "openCloseCabinetV", "OpenCloseDoorV", "lockerdoorscript"};

bool door_tag(const std::string& t) {
  return t == "doorClosed" || t == "doorOpen" || t == "OHdoorClosed" || t == "OHdoorOpen" || t == "stalldoorClosed" ||
         t == "Lcardoor" || t == "Rcardoor";
}

// A closed door is walked through (a tap opens it); an open one stands where it swung to.
bool closed_door_tag(const std::string& t) {
  return t == "doorClosed" || t == "OHdoorClosed" || t == "stalldoorClosed" || t == "Lcardoor" || t == "Rcardoor";
}

bool is_door(const nw::GameObject& o) {
  if (door_tag(o.tag())) return true;
  for (const char* s : kDoorScripts) {
    const nw::TypeInfo* t = o.world().types().find(s);
    if (t && o.get_component(*t)) return true;
  }
  // A door once used keeps no tag (the stall door, the car doors): its name still says it.
  return o.name().find("Door") != std::string::npos && o.get_component<nw::Collider>() &&
         !o.get_component<nw::Collider>()->navigation_static;
}

bool moves_itself(const nw::GameObject& o) {
  for (const nw::Transform* t = &o.transform(); t; t = t->parent()) {
    const nw::GameObject& g = t->game_object();
    if (g.get_component<nw::Rigidbody>() || g.get_component<nw::NavMeshAgent>()) return true;
    if (g.name() == "Player") return true;
  }
  return false;
}

}  // namespace

bool WalkGrid::is_solid(const nw::Collider& c) {
  if (c.is_trigger || !c.enabled()) return false;
  if (dynamic_cast<const nw::CharacterController*>(&c)) return false;
  const nw::GameObject& o = c.game_object();
  if (c.navigation_static && !o.get_component<nw::Rigidbody>()) return true;
  const std::string& t = o.tag();
  if (t == "kistKey" || t == "crowbar" || t == "bensindunk") return false;
  if (moves_itself(o)) return false;
  if (is_door(o)) return !closed_door_tag(t);
  return true;  // the hatch, the box on it, lids, furniture that is not part of the build
}

void WalkGrid::forget() {
  columns_.clear();
  steps_.clear();
  fits_.clear();
  no_way_.clear();
}

uint64_t WalkGrid::movers_hash(nw::World& w) {
  // The things that move: doors (closed ones are walked through, open ones stand
  // in the way), the hatch, the wooden box, lids. Listed again only when objects
  // come or go.
  if (w.object_count() != movers_listed_for_) {
    movers_listed_for_ = w.object_count();
    movers_list_.clear();
    for (nw::GameObject* o : w.objects()) {
      auto c = o->get_component<nw::Collider>();
      if (!c || c->navigation_static || c->is_trigger || moves_itself(*o)) continue;
      movers_list_.push_back(c);
    }
  }
  uint64_t h = 1469598103934665603ull;
  for (const nw::Ref<nw::Collider>& c : movers_list_) {
    if (!c || !c->game_object().active_in_hierarchy()) continue;
    const nw::GameObject& o = c->game_object();
    h = (h ^ (is_solid(*c) ? 1u : 2u)) * 1099511628211ull;
    Vec3 p = o.transform().position();
    nw::Quat q = o.transform().rotation();
    for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) {
      int32_t i = static_cast<int32_t>(std::lround(v * 50));
      h = (h ^ static_cast<uint64_t>(static_cast<uint32_t>(i))) * 1099511628211ull;
    }
  }
  return h;
}

void WalkGrid::notice_changes(nw::World& w) {
  uint64_t h = movers_hash(w);
  if (h != movers_) {
    movers_ = h;
    forget();
  }
}

const WalkGrid::Column& WalkGrid::column(nw::World& w, int x, int z) {
  auto it = columns_.find(key(x, z));
  if (it != columns_.end()) return it->second;
  Column col;
  float cx = (static_cast<float>(x) + 0.5f) * cell_, cz = (static_cast<float>(z) + 0.5f) * cell_;
  ++rays_;
  auto hits = nw::physics::raycast_all(w, {cx, kTop, cz}, {0, -1, 0}, kDepth);
  std::sort(hits.begin(), hits.end(), [](const nw::RaycastHit& a, const nw::RaycastHit& b) { return a.distance < b.distance; });
  std::vector<float> tops;  // solid tops, highest first
  for (const auto& h : hits)
    if (h.collider && is_solid(*h.collider) && h.normal.y > 0.6f) tops.push_back(h.point.y);
  for (size_t i = 0; i < tops.size(); ++i) {
    float y = tops[i];
    // A top just under another one is the foot of a box standing on it, not a floor.
    if (i > 0 && tops[i - 1] - y < kHeadroom) continue;
    // Room to stand: nothing solid over the head.
    ++rays_;
    bool blocked = false;
    for (const auto& h : nw::physics::raycast_all(w, {cx, y + 0.05f, cz}, {0, 1, 0}, kHeadroom))
      if (h.collider && is_solid(*h.collider)) {
        blocked = true;
        break;
      }
    if (!blocked && (col.floors.empty() || col.floors.back() - y > 0.2f)) col.floors.push_back(y);
  }
  return columns_.emplace(key(x, z), std::move(col)).first->second;
}

bool WalkGrid::clear_between(nw::World& w, Vec3 a, Vec3 b) {
  Vec3 d = b - a;
  float len = d.length();
  if (len < 1e-4f) return true;
  ++rays_;
  for (const auto& h : nw::physics::raycast_all(w, a, d / len, len))
    if (h.collider && is_solid(*h.collider)) return false;
  return true;
}

Vec3 WalkGrid::centre(nw::World& w, const Node& n) {
  return {(static_cast<float>(n.x) + 0.5f) * cell_, floor_y(w, n), (static_cast<float>(n.z) + 0.5f) * cell_};
}

int WalkGrid::step_to(nw::World& w, const Node& n, int nx, int nz) {
  int dir = (nx - n.x + 1) * 3 + (nz - n.z + 1);  // 0..8
  int64_t k = key(n.x, n.z) * 128 + n.level * 9 + dir;
  auto it = steps_.find(k);
  if (it != steps_.end()) return it->second;
  float y = floor_y(w, n);
  const Column& to = column(w, nx, nz);
  int found = -1;
  float best = 1e9f;
  for (size_t i = 0; i < to.floors.size(); ++i) {
    // Up a step at most; down further (off a box the player was pushed onto), not off a porch.
    float dy = to.floors[i] - y;
    if (dy > kStep || dy < -kDrop) continue;
    if (std::fabs(dy) < best) best = std::fabs(dy), found = static_cast<int>(i);
  }
  if (found >= 0) {
    Vec3 a = centre(w, n);
    Node m{nx, nz, static_cast<int16_t>(found)};
    Vec3 b = centre(w, m);
    float hi = std::max(a.y, b.y);
    if (!clear_between(w, {a.x, hi + kKnee - 0.1f, a.z}, {b.x, hi + kKnee - 0.1f, b.z}) ||
        !clear_between(w, {a.x, hi + kChest, a.z}, {b.x, hi + kChest, b.z}))
      found = -1;
  }
  steps_[k] = static_cast<int8_t>(found);
  return found;
}

bool WalkGrid::open_around(nw::World& w, const Node& n) {
  static const int kD[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (auto& d : kD)
    if (step_to(w, n, n.x + d[0], n.z + d[1]) < 0) return false;
  return true;
}

bool WalkGrid::fits(nw::World& w, const Node& n) {
  int64_t k = key(n.x, n.z) * 16 + n.level;
  auto it = fits_.find(k);
  if (it != fits_.end()) return it->second;
  Vec3 c = centre(w, n);
  bool ok = true;
  // A ring of rays: corners of walls and door jambs fall between a few directions.
  for (float h : {0.45f, 1.25f, 1.75f}) {
    int n = h > 1.5f ? 8 : 16;  // over the head, only what hangs low enough to knock it
    for (int i = 0; i < n && ok; ++i) {
      float a = static_cast<float>(i) * (360.0f / static_cast<float>(n)) * nw::kDeg2Rad;
      ++rays_;
      for (const auto& hit : nw::physics::raycast_all(w, {c.x, c.y + h, c.z}, {std::sin(a), 0, std::cos(a)}, kBodyRadius))
        if (hit.collider && is_solid(*hit.collider)) {
          ok = false;
          break;
        }
    }
    if (!ok) break;
  }
  fits_[k] = ok;
  return ok;
}

std::optional<WalkGrid::Node> WalkGrid::node_near(nw::World& w, Vec3 p) {
  int x = static_cast<int>(std::floor(p.x / cell_)), z = static_cast<int>(std::floor(p.z / cell_));
  // The player's own cell first, then the cells around it (he may stand at a
  // wall's foot, or on top of something that is no floor).
  for (int r = 0; r <= 6; ++r)
    for (int dx = -r; dx <= r; ++dx)
      for (int dz = -r; dz <= r; ++dz) {
        if (std::max(std::abs(dx), std::abs(dz)) != r) continue;
        const Column& c = column(w, x + dx, z + dz);
        for (size_t i = 0; i < c.floors.size(); ++i)
          if (c.floors[i] <= p.y + 0.6f && c.floors[i] >= p.y - 1.0f) return Node{x + dx, z + dz, static_cast<int16_t>(i)};
      }
  return std::nullopt;
}

std::optional<Vec3> WalkGrid::floor_near(nw::World& w, Vec3 p, float below, float above) {
  int x = static_cast<int>(std::floor(p.x / cell_)), z = static_cast<int>(std::floor(p.z / cell_));
  for (float y : column(w, x, z).floors)
    if (y <= p.y + above && y >= p.y - below) return Vec3{p.x, y, p.z};
  return std::nullopt;
}

std::vector<Vec3> WalkGrid::find_path(nw::World& w, Vec3 from, Vec3 to, float radius, float reach,
                                      const std::function<bool(Vec3)>& accept, int salt, int max_cells) {
  notice_changes(w);
  auto start = node_near(w, from);
  if (!start) return {};
  // The same goal asked again from about the same place, with nothing moved since: still no way.
  // Hash keys wrap around by design: unsigned arithmetic, where wrapping is defined.
  auto u = [](int64_t v) { return static_cast<uint64_t>(v); };
  int64_t goal_key = static_cast<int64_t>(
      u(key(static_cast<int>(std::lround(to.x * 2)), static_cast<int>(std::lround(to.z * 2)))) * 31u +
      u(std::lround(to.y * 2)) * 7u + u(std::lround(radius * 4)) + (accept ? 100003u : 0u) + u(salt) * 7919u);
  int64_t from_key = static_cast<int64_t>(u(key(start->x / 8, start->z / 8)) ^ (u(avoid_key_) * 977u) ^
                                          (u(static_cast<int64_t>(learned_.size())) << 40));
  const int64_t no_way_key = static_cast<int64_t>(u(goal_key) ^ (u(from_key) * 1315423911u));
  if (auto it = no_way_.find(no_way_key); it != no_way_.end()) return {};
  bool had_soft = activate_zones(centre(w, *start));
  std::vector<Vec3> out = search(w, *start, to, radius, reach, accept, max_cells);
  // A place kept out of only while there is a way round it: without the way round, through it.
  if (out.empty() && had_soft) {
    activate_zones(centre(w, *start), false);
    out = search(w, *start, to, radius, reach, accept, max_cells);
  }
  // A long walk the search did not get round (a building between): legs from
  // one corner of the navigation mesh's way to the next, each felt out here.
  if (out.empty() && flat_distance_sq(from, to) > 12.0f * 12.0f) out = by_legs(w, *start, to, radius, reach, accept, max_cells);
  if (out.empty()) no_way_[no_way_key] = 1;
  return out;
}

std::vector<Vec3> WalkGrid::by_legs(nw::World& w, const Node& start, Vec3 to, float radius, float reach,
                                    const std::function<bool(Vec3)>& accept, int max_cells) {
  Vec3 from = centre(w, start);
  std::vector<Vec3> corners = nw::navigation::path(w, from, to);
  if (corners.size() < 2) return {};
  // Waypoints no more than a dozen metres apart along the mesh's way.
  std::vector<Vec3> marks;
  Vec3 at = from;
  for (size_t i = 1; i < corners.size(); ++i) {
    Vec3 c = corners[i];
    float d = std::sqrt(flat_distance_sq(at, c));
    int n = static_cast<int>(d / 12.0f);
    for (int k = 1; k <= n; ++k) marks.push_back(at + (c - at) * (static_cast<float>(k) * 12.0f / d));
    marks.push_back(c);
    at = c;
  }
  std::vector<Vec3> out{from};
  Node here = start;
  for (size_t i = 0; i < marks.size(); ++i) {
    bool last = i + 1 == marks.size();
    std::vector<Vec3> leg = last ? search(w, here, to, radius, reach, accept, max_cells)
                                 : search(w, here, marks[i], 1.5f, 1e9f, nullptr, max_cells);
    if (leg.empty()) {
      if (last) return {};
      continue;  // this mark lies where the grid has no floor (a door, the hatch): on to the next
    }
    out.insert(out.end(), leg.begin() + 1, leg.end());
    auto n = node_near(w, leg.back());
    if (!n) return {};
    here = *n;
  }
  if (std::sqrt(flat_distance_sq(out.back(), to)) > radius + 0.5f) return {};
  return out;
}

std::vector<Vec3> WalkGrid::search(nw::World& w, const Node& start_node, Vec3 to, float radius, float reach,
                                   const std::function<bool(Vec3)>& accept, int max_cells) {
  std::optional<Node> start = start_node;
  Vec3 start_at = centre(w, start_node);
  struct Open {
    float f;
    int id;
    bool operator<(const Open& o) const { return f > o.f; }
  };
  std::vector<Node> nodes{*start};
  std::vector<float> g{0};
  std::vector<int> parent{-1};
  std::unordered_map<int64_t, int> index;
  auto nkey = [](const Node& n) { return key(n.x, n.z) * 16 + n.level; };
  index[nkey(*start)] = 0;
  std::priority_queue<Open> open;
  auto h = [&](Vec3 p) { return std::max(0.0f, std::hypot(p.x - to.x, p.z - to.z) - radius); };
  open.push({h(centre(w, *start)) * kGreed, 0});
  std::vector<char> closed(1, 0);
  int found = -1;
  int expanded = 0;
  while (!open.empty() && expanded < max_cells) {
    int id = open.top().id;
    open.pop();
    if (closed[static_cast<size_t>(id)]) continue;
    closed[static_cast<size_t>(id)] = 1;
    ++expanded;
    Node n = nodes[static_cast<size_t>(id)];
    Vec3 c = centre(w, n);
    float flat = std::hypot(c.x - to.x, c.z - to.z);
    Vec3 eye{c.x, c.y + kEyeHeight, c.z};
    if (flat <= radius && nw::distance(eye, to) <= reach && (!accept || accept(eye))) {
      found = id;
      break;
    }
    for (int dx = -1; dx <= 1; ++dx)
      for (int dz = -1; dz <= 1; ++dz) {
        if (!dx && !dz) continue;
        int lvl = step_to(w, n, n.x + dx, n.z + dz);
        if (lvl < 0) continue;
        // Across a corner only when both sides are open: no cutting past a wall's end.
        if (dx && dz && (step_to(w, n, n.x + dx, n.z) < 0 || step_to(w, n, n.x, n.z + dz) < 0)) continue;
        Node m{n.x + dx, n.z + dz, static_cast<int16_t>(lvl)};
        Vec3 mc = centre(w, m);
        // Tight spots near where the player stands are let through: he is there, and can step out.
        if (!fits(w, m) && flat_distance_sq(mc, start_at) > kLeeway * kLeeway) continue;
        if (avoided(mc)) continue;
        float step = std::hypot(static_cast<float>(dx), static_cast<float>(dz)) * cell_ + std::fabs(mc.y - c.y);
        // Cells by a drop or a wall cost more: the way keeps to the middle of stairs and halls.
        if (!open_around(w, m)) step *= 3.0f;
        float ng = g[static_cast<size_t>(id)] + step;
        auto [it, fresh] = index.try_emplace(nkey(m), static_cast<int>(nodes.size()));
        if (fresh) {
          nodes.push_back(m);
          g.push_back(ng);
          parent.push_back(id);
          closed.push_back(0);
        } else if (ng < g[static_cast<size_t>(it->second)] && !closed[static_cast<size_t>(it->second)]) {
          g[static_cast<size_t>(it->second)] = ng;
          parent[static_cast<size_t>(it->second)] = id;
        } else {
          continue;
        }
        open.push({ng + h(mc) * kGreed, it->second});
      }
  }
  if (found < 0) return {};
  std::vector<Vec3> out;
  for (int id = found; id >= 0; id = parent[static_cast<size_t>(id)]) out.push_back(centre(w, nodes[static_cast<size_t>(id)]));
  std::reverse(out.begin(), out.end());
  return out;
}

void WalkGrid::learn_blocked(Vec3 p, float radius, double now, double seconds) {
  now_ = now;
  std::erase_if(learned_, [now](const Learned& l) { return l.until <= now; });
  learned_.push_back({p, radius, now + seconds});
  no_way_.clear();  // what failed before did not know of this
}

void WalkGrid::keep_away_from(std::vector<Zone> zones) {
  std::erase_if(zones, [](const Zone& z) { return z.radius <= 0; });
  avoid_ = std::move(zones);
  avoid_key_ = 0;
  for (const Zone& z : avoid_)
    avoid_key_ = avoid_key_ * 31 + key(static_cast<int>(z.at.x), static_cast<int>(z.at.z)) + static_cast<int>(z.radius * 4);
}

bool WalkGrid::open_sky(nw::World& w, Vec3 floor) {
  int64_t k = key(static_cast<int>(std::floor(floor.x / cell_)), static_cast<int>(std::floor(floor.z / cell_))) * 64 +
              static_cast<int64_t>(std::lround(floor.y * 2));
  if (auto it = sky_.find(k); it != sky_.end()) return it->second;
  ++rays_;
  bool open = true;
  for (const auto& h : nw::physics::raycast_all(w, floor + Vec3{0, 0.5f, 0}, {0, 1, 0}, 25.0f))
    if (h.collider && is_solid(*h.collider)) {
      open = false;
      break;
    }
  sky_[k] = open;
  return open;
}

std::vector<WalkGrid::Spot> WalkGrid::spots_within(nw::World& w, Vec3 from, float within, int max_cells) {
  notice_changes(w);
  std::vector<Spot> out;
  auto start = node_near(w, from);
  if (!start) return out;
  activate_zones(centre(w, *start));
  Vec3 start_at = centre(w, *start);
  struct Open {
    float g;
    int id;
    bool operator<(const Open& o) const { return g > o.g; }
  };
  std::vector<Node> nodes{*start};
  std::vector<float> g{0};
  std::unordered_map<int64_t, int> index;
  auto nkey = [](const Node& n) { return key(n.x, n.z) * 16 + n.level; };
  index[nkey(*start)] = 0;
  std::priority_queue<Open> open;
  open.push({0, 0});
  std::vector<char> closed(1, 0);
  while (!open.empty() && static_cast<int>(out.size()) < max_cells) {
    auto [gg, id] = open.top();
    open.pop();
    if (closed[static_cast<size_t>(id)]) continue;
    closed[static_cast<size_t>(id)] = 1;
    Node n = nodes[static_cast<size_t>(id)];
    out.push_back({centre(w, n), gg});
    for (int dx = -1; dx <= 1; ++dx)
      for (int dz = -1; dz <= 1; ++dz) {
        if (!dx && !dz) continue;
        int lvl = step_to(w, n, n.x + dx, n.z + dz);
        if (lvl < 0) continue;
        if (dx && dz && (step_to(w, n, n.x + dx, n.z) < 0 || step_to(w, n, n.x, n.z + dz) < 0)) continue;
        Node m{n.x + dx, n.z + dz, static_cast<int16_t>(lvl)};
        Vec3 mc = centre(w, m);
        if ((!fits(w, m) && flat_distance_sq(mc, start_at) > kLeeway * kLeeway) || avoided(mc)) continue;
        float ng = gg + std::hypot(static_cast<float>(dx), static_cast<float>(dz)) * cell_;
        if (ng > within) continue;
        auto [it, fresh] = index.try_emplace(nkey(m), static_cast<int>(nodes.size()));
        if (fresh) {
          nodes.push_back(m);
          g.push_back(ng);
          closed.push_back(0);
        } else if (ng < g[static_cast<size_t>(it->second)] && !closed[static_cast<size_t>(it->second)]) {
          g[static_cast<size_t>(it->second)] = ng;
        } else {
          continue;
        }
        open.push({ng, it->second});
      }
  }
  return out;
}

}  // namespace nwbot
