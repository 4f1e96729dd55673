// The rules every ray in the space follows: layer mask, triggers or not, an
// object to leave out. (A ray that starts inside a box, sphere or capsule never
// hits it: Bullet's convex ray test finds no entry point, which is the rule the
// ghost's sight lines need; the ray tests hold Bullet to it.)
#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <cstdint>
#include <vector>

namespace nw::phys {

struct RayRules {
  btVector3 from;
  btVector3 to;
  std::uint32_t layer_mask = 0xFFFFFFFFu;
  bool hit_triggers = true;
  const btCollisionObject* exclude = nullptr;
};

// Filtering shared by the nearest-hit and all-hits casts.
struct FilteredRay : btCollisionWorld::RayResultCallback {
  explicit FilteredRay(const RayRules& r) : rules(r) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btVector3 world_normal(const btCollisionWorld::LocalRayResult& r, bool in_world_space) const;
  RayRules rules;
};

struct NearestRay : FilteredRay {
  using FilteredRay::FilteredRay;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool in_world_space) override;
  btVector3 normal;
};

struct EveryRay : FilteredRay {
  using FilteredRay::FilteredRay;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool in_world_space) override;
  struct Hit {
    const btCollisionObject* object;
    btScalar fraction;
    btVector3 normal;
  };
  std::vector<Hit> hits;  // one per object, its nearest
};

}  // namespace nw::phys
