#pragma once

// A camera that eases after what it follows (`player`, plus `offset` in x and y) and never shows
// the world beyond [minX, maxX]: at its start it measures half of its view's width, then after
// every frame's movement (late frame) it moves towards the target by
// clamp(followSpeed × frame time, 0, 1) of the way. The left bound is tested first, so when the
// world is narrower than the view, a target left of minX + halfWidth stops there and any other
// stops at maxX − halfWidth.

#include "platform/camera/camera.h"
#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"

namespace minigames {

class CameraFollow : public platform::Component {
 public:
  platform::ObjectRef player;
  float followSpeed = 6;
  platform::Vec3 offset;
  float minX = -1000;
  float maxX = 1000;
  float halfWidth = 0;
  platform::ComponentRef<platform::Camera> cam;

  // Where the camera heads for when the followed object is at `followed`.
  platform::Vec3 Target(platform::Vec3 followed) const;

  void OnStarted() override;
  void OnLateFrame() override;

  static void Describe(platform::TypeBuilder<CameraFollow>& t);
};

}  // namespace minigames
