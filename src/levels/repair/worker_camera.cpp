/*
 * Each late frame sets the camera's x from the target, leaving y and z alone; without a target or
 * a Camera it stays put.
 */
#include "levels/repair/worker_camera.h"

#include <algorithm>

#include "platform/camera/camera.h"
#include "platform/object.h"

namespace levels {

KUCHEH_COMPONENT(WorkerCamera);

void WorkerCamera::OnLateFrame() {
  const platform::Object* followed = target.Get();
  const auto* cam = object().GetComponent<platform::Camera>();
  if (!followed || !cam) return;
  const float half = cam->halfWidth();
  float x = followed->WorldPosition().x;
  // std::clamp needs ordered bounds: for -10..10 and a half width of 12 they would be 2 and -2.
  if (maxX - minX <= 2 * half) {
    x = (minX + maxX) / 2;
  } else {
    x = std::clamp(x, minX + half, maxX - half);
  }
  platform::Vec3 place = object().WorldPosition();
  place.x = x;
  object().SetWorldPosition(place);
}

}  // namespace levels
