// Space's ray and line casts.
#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/ray_filter.h"
#include "platform/physics/space_state.h"

namespace nw::phys {
namespace {

// A cast the caller wants, turned into Bullet's finite segment; false when it
// can hit nothing.
bool make_rules(const Space::State& s, Vec3 origin, Vec3 direction, float max_distance, std::uint32_t mask,
                QueryTriggers triggers, RayRules& rules, float& length) {
  // NaN needs its own test because NaN <= 0 is false. Infinity is let through on purpose: the
  // reach computed below cuts it to a finite length.
  if (!finite(origin) || !finite(direction) || std::isnan(max_distance) || max_distance <= 0.0f) return false;
  float dir_length = direction.length();
  if (!(dir_length > 1e-6f)) return false;
  // Callers may pass a direction of any length. Scaling it to one here keeps max_distance, and the
  // distance reported later, in world units.
  Vec3 dir = direction / dir_length;
  // An endless ray ends where the scene does.
  btVector3 lo, hi;
  s.broadphase.getBroadphaseAabb(lo, hi);
  btVector3 o = to_bt(origin);
  // Takes the farther bound on each axis, so the corner is the one farthest from the origin,
  // wherever the origin lies. With bounds of -10 to 10 and an origin at 4 on an axis, the larger
  // of 14 and 6 gives 14.
  btVector3 far_corner(std::max(btFabs(lo.x() - o.x()), btFabs(hi.x() - o.x())),
                       std::max(btFabs(lo.y() - o.y()), btFabs(hi.y() - o.y())),
                       std::max(btFabs(lo.z() - o.z()), btFabs(hi.z() - o.z())));
  float reach = static_cast<float>(far_corner.length()) + 1.0f;
  length = std::min(max_distance, reach);
  rules.from = o;
  rules.to = to_bt(origin + dir * length);
  rules.layer_mask = mask;
  // The space-wide setting counts only for UseGlobal; Hit and Ignore override it.
  rules.hit_triggers = triggers == QueryTriggers::UseGlobal ? s.queries_hit_triggers : triggers == QueryTriggers::Hit;
  return true;
}

// `fraction` runs from 0 at rules.from to 1 at rules.to, and `length` must be the one make_rules
// returned with these rules. A fraction of 0.25 on a length of 20 gives a distance of 5.
RayHit make_hit(const RayRules& rules, const btCollisionObject* object, btScalar fraction, const btVector3& normal,
                float length) {
  const Collider* c = collider_of(object);
  RayHit hit;
  hit.user = c ? c->user : 0;
  hit.collider = c ? c->id : ColliderId{};
  hit.point = to_nw(rules.from.lerp(rules.to, fraction));
  hit.normal = to_nw(normal.normalized());
  hit.distance = static_cast<float>(fraction) * length;
  return hit;
}

}  // namespace

std::optional<RayHit> Space::raycast(Vec3 origin, Vec3 direction, float max_distance, std::uint32_t layer_mask,
                                     QueryTriggers triggers) const {
  RayRules rules;
  float length = 0;
  if (!make_rules(*state_, origin, direction, max_distance, layer_mask, triggers, rules, length)) return std::nullopt;
  NearestRay ray(rules);
  state_->world.rayTest(rules.from, rules.to, ray);
  if (!ray.hasHit()) return std::nullopt;
  return make_hit(rules, ray.m_collisionObject, ray.m_closestHitFraction, ray.normal, length);
}

std::vector<RayHit> Space::raycast_all(Vec3 origin, Vec3 direction, float max_distance, std::uint32_t layer_mask,
                                       QueryTriggers triggers) const {
  std::vector<RayHit> out;
  RayRules rules;
  float length = 0;
  if (!make_rules(*state_, origin, direction, max_distance, layer_mask, triggers, rules, length)) return out;
  EveryRay ray(rules);
  state_->world.rayTest(rules.from, rules.to, ray);
  // Bullet reports hits in no useful order. Fractions compare like distances because all hits
  // share one segment.
  std::sort(ray.hits.begin(), ray.hits.end(),
            [](const EveryRay::Hit& a, const EveryRay::Hit& b) { return a.fraction < b.fraction; });
  out.reserve(ray.hits.size());
  for (const auto& h : ray.hits) out.push_back(make_hit(rules, h.object, h.fraction, h.normal, length));
  return out;
}

std::optional<RayHit> Space::linecast(Vec3 from, Vec3 to, std::uint32_t layer_mask, QueryTriggers triggers) const {
  Vec3 d = to - from;
  float length = d.length();
  if (!(length > 1e-6f)) return std::nullopt;
  // The unnormalised difference is enough as a direction; its length becomes the limit, so the
  // cast stops at `to`.
  return raycast(from, d, length, layer_mask, triggers);
}

}  // namespace nw::phys
