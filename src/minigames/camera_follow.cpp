/*
 * Eases the object this sits on towards a clamped target. OnStarted has to measure halfWidth
 * before Target is used, since at 0 only the view's centre would be held inside the bounds.
 */
#include "minigames/camera_follow.h"

#include <algorithm>

#include "platform/object.h"
#include "platform/world.h"

namespace minigames {

KUCHEH_COMPONENT(CameraFollow);

void CameraFollow::Describe(platform::TypeBuilder<CameraFollow>& t) {
  t.Field("player", &CameraFollow::player);
  t.Field("followSpeed", &CameraFollow::followSpeed);
  t.Field("offset", &CameraFollow::offset);
  t.Field("minX", &CameraFollow::minX);
  t.Field("maxX", &CameraFollow::maxX);
  t.Field("cam", &CameraFollow::cam);
}

void CameraFollow::OnStarted() {
  if (const platform::Camera* camera = cam.Get()) halfWidth = camera->orthographicSize * camera->aspect();
}

platform::Vec3 CameraFollow::Target(platform::Vec3 followed) const {
  float x = followed.x + offset.x;
  // With bounds 0 to 100 and halfWidth 10, x = 3 becomes 10 and x = 97 becomes 90.
  if (x < minX + halfWidth) {
    x = minX + halfWidth;
  } else if (x > maxX - halfWidth) {
    x = maxX - halfWidth;
  }
  return {x, followed.y + offset.y, -10};
}

void CameraFollow::OnLateFrame() {
  const platform::Object* followed = player.Get();
  if (!followed) return;
  const platform::Vec3 target = Target(followed->WorldPosition());
  // At speed 6 a 0.02 s frame covers 0.12 of the remaining way; a 0.5 s frame would give 3, and
  // the clamp stops it at the target instead of overshooting.
  const float k = std::clamp(followSpeed * static_cast<float>(world().clock().frameTime()), 0.0f, 1.0f);
  platform::Object& self = object();
  const platform::Vec3 now = self.WorldPosition();
  self.SetWorldPosition({now.x + (target.x - now.x) * k, now.y + (target.y - now.y) * k, now.z + (target.z - now.z) * k});
}

}  // namespace minigames
