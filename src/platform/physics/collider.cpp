/*
 * Tells the physics system when a collider is switched on or off; in a world without that system,
 * both do nothing.
 */
#include "platform/physics/collider.h"

#include "platform/physics/physics_system.h"
#include "platform/world.h"

namespace platform {

KUCHEH_COMPONENT(Collider);

void Collider::OnEnabled() {
  if (auto* physics = world().FindSystem<PhysicsSystem>()) physics->ColliderSwitchedOn(*this);
}

void Collider::OnDisabled() {
  if (auto* physics = world().FindSystem<PhysicsSystem>()) physics->ColliderSwitchedOff(*this);
}

}  // namespace platform
