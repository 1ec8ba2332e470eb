/*
 * Wanted works out the camera's x from the target, the level's ends and half the view's width.
 * OnStarted takes that x at once, while OnLateFrame covers a share of the remaining distance each
 * frame.
 */
#include "levels/level_camera.h"

#include <algorithm>

#include "platform/camera/camera.h"
#include "platform/object.h"
#include "platform/world.h"

namespace levels {

KUCHEH_COMPONENT(LevelCamera);

void LevelCamera::OnCreated() {
  world().states().Register("level.cameraX", [this] { return platform::Json(static_cast<double>(object().WorldPosition().x)); }, this);
}

void LevelCamera::OnDestroyed() { world().states().Unregister("level.cameraX", this); }

float LevelCamera::Wanted() const {
  const platform::Object* t = target.Get();
  const float x = t ? t->WorldPosition().x : object().WorldPosition().x;
  const platform::Camera* cam = object().GetComponent<platform::Camera>();
  const float half = cam ? cam->halfWidth() : 0;
  const float low = std::min(minX, maxX) + half, high = std::max(minX, maxX) - half;
  // With ends -20 and 20, a half width of 8 keeps x within -12 to 12. A half width of 25 gives low
  // 5 and high -5, bounds std::clamp must not be given, so the middle, 0, is returned first.
  if (low > high) return (minX + maxX) / 2;
  return std::clamp(x, low, high);
}

void LevelCamera::OnStarted() {
  platform::Vec3 at = object().WorldPosition();
  at.x = Wanted();
  object().SetWorldPosition(at);
}

void LevelCamera::OnLateFrame() {
  platform::Vec3 at = object().WorldPosition();
  // Capped at 1 so that a long frame lands on the wanted x instead of passing it: at speed 6, a
  // 0.5 s frame would give 3.
  const float step = std::min(1.0f, followSpeed * static_cast<float>(world().clock().frameTime()));
  at.x += (Wanted() - at.x) * step;
  object().SetWorldPosition(at);
}

}  // namespace levels
