/*
 * Turns local size and offset into world corners on each call, and overlaps only with another box
 * of its own type.
 */
#include "platform/physics/box_collider_3d.h"

#include <cmath>

#include "platform/object.h"

namespace platform {

KUCHEH_COMPONENT(BoxCollider3D);

Box3 BoxCollider3D::WorldBox() const {
  const Vec3 position = object().WorldPosition();
  const Vec3 scale = object().WorldScale();
  const Vec3 center = position + Vec3{offset.x * scale.x, offset.y * scale.y, offset.z * scale.z};
  // Absolute values keep min below max under a negative scale: size 2 at scale -3 gives a half of
  // 3.
  const Vec3 half{std::fabs(size.x * scale.x) / 2, std::fabs(size.y * scale.y) / 2, std::fabs(size.z * scale.z) / 2};
  return {center - half, center + half};
}

bool BoxCollider3D::Overlaps(const Collider& other) const {
  const auto* box = dynamic_cast<const BoxCollider3D*>(&other);
  return box && WorldBox().Overlaps(box->WorldBox());
}

}  // namespace platform
