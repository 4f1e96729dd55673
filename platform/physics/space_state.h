// The inside of a Space: the Bullet world, the collider slots and the pair
// tracker. Shared by the files that implement Space's parts.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <memory>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/collision_filter.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/physics.h"

namespace nw::phys {

struct Space::State {
  State();
  ~State();

  Collider* find(ColliderId id);
  const Collider* find(ColliderId id) const;
  btRigidBody* body_of(Collider& c) { return btRigidBody::upcast(c.object.get()); }

  // Puts a collider into Bullet's world or takes it out; pairs are kept, so a
  // collider that is only reconfigured does not report leaving and entering.
  void insert(Collider& c);
  void withdraw(Collider& c);
  // The Bullet transform for the collider's pose (the shape's centre).
  btTransform transform_for(const Collider& c) const;
  void apply_transform(Collider& c);
  // Rigid-body settings from c.body onto Bullet's body (it must be out of the world).
  void configure_body(Collider& c);
  void apply_gravity(Collider& c);
  void apply_damping(Collider& c);

  // Declared in the order Bullet needs them built; the world goes first.
  PairFilter filter;
  btDefaultCollisionConfiguration config;
  FilteringDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  std::vector<std::unique_ptr<Collider>> slots;  // index 0 unused
  std::vector<std::uint32_t> generations;
  std::vector<std::uint32_t> free_slots;
  std::size_t live = 0;

  ContactTracker tracker;
  Vec3 gravity{0.0f, -9.81f, 0.0f};
  bool queries_hit_triggers = true;
  float damping_dt = kFixedStep;  // the step length the drag figures were made for
};

// Lets the benchmark reach the Bullet world it is compared against.
struct SpaceAccess {
  static btDiscreteDynamicsWorld& world(Space& space) { return space.state_->world; }
};

}  // namespace nw::phys
