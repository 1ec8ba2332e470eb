#pragma once

// A flat box: trigger areas of the street and the workplaces, and the things they meet.

#include "platform/physics/collider.h"
#include "platform/visual_interfaces.h"

namespace platform {

class BoxCollider2D final : public Collider {
 public:
  Vec2 size{1, 1};
  Vec2 offset;  // from the object's position, in local units (a mirrored object mirrors it)

  bool deep() const override { return false; }
  bool Overlaps(const Collider& other) const override;
  // The box in world units.
  Rect WorldRect() const;

  static void Describe(TypeBuilder<BoxCollider2D>& t) {
    DescribeBase(t);
    t.Field("size", &BoxCollider2D::size);
    t.Field("offset", &BoxCollider2D::offset);
  }
};

}  // namespace platform
