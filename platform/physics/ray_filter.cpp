/*
 * Decides what a ray may hit and which hits it keeps. During rayTest, Bullet asks needsCollision
 * about each candidate, then passes hits to addSingleResult, whose return value limits how far it
 * searches on.
 */
#include "platform/physics/ray_filter.h"

namespace nw::phys {

bool FilteredRay::needsCollision(btBroadphaseProxy* proxy) const {
  // The proxy's group is read as layer bits, so the default mask drops a group of 1 << 2.
  if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & rules.layer_mask) == 0) return false;
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (object == rules.exclude) return false;
  return rules.hit_triggers || object->hasContactResponse();
}

btVector3 FilteredRay::world_normal(const btCollisionWorld::LocalRayResult& r, bool in_world_space) const {
  btVector3 n = in_world_space ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  // Triangles are hit from both sides; the normal faces whoever looks.
  if (n.dot(rules.to - rules.from) > 0) n = -n;
  return n;
}

btScalar NearestRay::addSingleResult(btCollisionWorld::LocalRayResult& r, bool in_world_space) {
  m_closestHitFraction = r.m_hitFraction;
  m_collisionObject = r.m_collisionObject;
  normal = world_normal(r, in_world_space);
  return r.m_hitFraction;
}

btScalar EveryRay::addSingleResult(btCollisionWorld::LocalRayResult& r, bool in_world_space) {
  m_collisionObject = r.m_collisionObject;
  // A mesh can report several triangles. Fractions 0.6, then 0.4, leave one entry at 0.4.
  for (Hit& h : hits) {
    if (h.object == r.m_collisionObject) {
      if (r.m_hitFraction < h.fraction) h = Hit{r.m_collisionObject, r.m_hitFraction, world_normal(r, in_world_space)};
      return m_closestHitFraction;
    }
  }
  hits.push_back(Hit{r.m_collisionObject, r.m_hitFraction, world_normal(r, in_world_space)});
  return m_closestHitFraction;
}

}  // namespace nw::phys
