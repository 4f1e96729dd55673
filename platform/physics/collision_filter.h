// Keeps Bullet from pairing colliders whose meeting nobody needs (two pieces of
// static scenery), and makes it test the pairs we do need every step, asleep or
// not, so a trigger notices a body that came to rest inside it.
#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include "platform/physics/collider.h"

namespace nw::phys {

struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const Collider* a = collider_of(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const Collider* b = collider_of(static_cast<const btCollisionObject*>(p1->m_clientObject));
    return a && b && wants_pair(*a, *b);
  }
};

class FilteringDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* o0, const btCollisionObject* o1) override {
    const Collider* a = collider_of(o0);
    const Collider* b = collider_of(o1);
    return a && b && wants_pair(*a, *b);
  }
};

}  // namespace nw::phys
