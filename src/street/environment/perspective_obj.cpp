/*
 * Moves layers sideways in answer to a target's x, by two routes. PerspectiveObj adds steps to
 * wherever the layer stands, so moves made by other code are kept; the Fix classes recompute an
 * absolute place from startX each late frame and overwrite such moves. The local class replaces
 * only OwnX and PutX.
 */
#include "street/environment/perspective_obj.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/camera.h"
#include "platform/object.h"
#include "platform/world.h"

namespace street {

KUCHEH_COMPONENT(PerspectiveObj);
KUCHEH_COMPONENT(PerspectiveObj_Fix);
KUCHEH_COMPONENT(PerspectiveObj_FixLocal);

platform::Object* PerspectiveBase::FindTarget() const {
  if (platform::Object* o = Target.Get()) return o;
  if (platform::Camera* camera = platform::Camera::Main(world())) return &camera->object();
  return nullptr;
}

platform::Object& PerspectiveBase::Moved() const {
  if (platform::Object* o = MyTransform.Get()) return *o;
  return object();
}

void PerspectiveObj::OnStarted() {
  if (platform::Object* target = FindTarget()) lastX = target->WorldPosition().x;
}

void PerspectiveObj::OnLateFrame() {
  platform::Object* target = FindTarget();
  if (!target) return;
  const float targetX = target->WorldPosition().x;
  temp = lastX - targetX;
  // lastX is left alone on a skipped frame, so slow drift adds up: with steps of 0.002 the layer
  // moves on the third.
  if (std::abs(temp) <= 0.005f) return;
  platform::Object& moved = Moved();
  platform::Vec3 p = moved.WorldPosition();
  p.x += temp * Ratio;
  moved.SetWorldPosition(p);
  lastX = targetX;
}

void PerspectiveObj_Fix::SetRange() {
  MaxX = OwnX() + 10;
  MinX = OwnX() - 10;
}

void PerspectiveObj_Fix::OnStarted() {
  startX = OwnX();
  Apply();
}

void PerspectiveObj_Fix::Apply() {
  platform::Object* target = FindTarget();
  if (!target) return;
  lastX = target->WorldPosition().x;
  temp1 = startX - lastX;
  // Ordering the bounds keeps std::clamp valid when MinX exceeds MaxX. With startX 2, target x 6
  // and Ratio -0.5, temp1 is -4 and the result 4.
  temp2 = std::clamp(startX + temp1 * Ratio, std::min(MinX, MaxX), std::max(MinX, MaxX));
  PutX(temp2);
}

float PerspectiveObj_Fix::OwnX() const { return Moved().WorldPosition().x; }

void PerspectiveObj_Fix::PutX(float x) {
  platform::Object& moved = Moved();
  platform::Vec3 p = moved.WorldPosition();
  p.x = x;
  moved.SetWorldPosition(p);
}

float PerspectiveObj_FixLocal::OwnX() const { return Moved().transform().position.x; }

void PerspectiveObj_FixLocal::PutX(float x) { Moved().transform().position.x = x; }

}  // namespace street
