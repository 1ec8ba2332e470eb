/*
 * Adds gravity to the velocity before moving, so a step's gravity already counts in that step;
 * world z is kept.
 */
#include "platform/physics/body_2d.h"

#include "platform/object.h"

namespace platform {

KUCHEH_COMPONENT(Body2D);

void Body2D::Step(float seconds) {
  if (useGravity) velocity = velocity + gravity * seconds;
  const Vec3 p = object().WorldPosition();
  object().SetWorldPosition({p.x + velocity.x * seconds, p.y + velocity.y * seconds, p.z});
}

}  // namespace platform
