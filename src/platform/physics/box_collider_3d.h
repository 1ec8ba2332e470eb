#pragma once

// A deep box: the dog runner's hero and the warning and impact zones of its obstacles, which
// sit at different depths of the street and must overlap in x, y and z to meet.

#include "platform/physics/collider.h"

namespace platform {

struct Box3 {
  Vec3 min, max;
  bool Overlaps(const Box3& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y && min.z < o.max.z &&
           o.min.z < max.z;
  }
};

class BoxCollider3D final : public Collider {
 public:
  Vec3 size{1, 1, 1};
  Vec3 offset;

  bool deep() const override { return true; }
  bool Overlaps(const Collider& other) const override;
  Box3 WorldBox() const;

  static void Describe(TypeBuilder<BoxCollider3D>& t) {
    DescribeBase(t);
    t.Field("size", &BoxCollider3D::size);
    t.Field("offset", &BoxCollider3D::offset);
  }
};

}  // namespace platform
