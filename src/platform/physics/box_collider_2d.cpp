/*
 * Works out the box from the object's world placement on each call, so a move or rescale counts at
 * once.
 */
#include "platform/physics/box_collider_2d.h"

#include <cmath>

#include "platform/object.h"

namespace platform {

KUCHEH_COMPONENT(BoxCollider2D);

Rect BoxCollider2D::WorldRect() const {
  const Vec3 position = object().WorldPosition();
  const Vec3 scale = object().WorldScale();
  // A mirrored object has a negative scale: the size drops the sign, while the offset below keeps
  // it and changes sides.
  const float width = std::fabs(size.x * scale.x);
  const float height = std::fabs(size.y * scale.y);
  const float cx = position.x + offset.x * scale.x;
  const float cy = position.y + offset.y * scale.y;
  return {cx - width / 2, cy - height / 2, width, height};
}

bool BoxCollider2D::Overlaps(const Collider& other) const {
  const auto* box = dynamic_cast<const BoxCollider2D*>(&other);
  return box && WorldRect().Overlaps(box->WorldRect());
}

}  // namespace platform
