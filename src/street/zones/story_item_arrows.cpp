/*
 * Points from the edge of the screen to zones out of view. Story_ItemArrows lends arrows to
 * markers, and each lent arrow aims itself every late frame from the character, or the camera,
 * towards its marker's world position. ArrowAngle and ArrowScale hold the arithmetic. A borrower
 * must return its arrow through ReleaseArrow, since `_activeArrow` alone decides which are free.
 */
#include "street/zones/story_item_arrows.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/camera/camera.h"
#include "platform/object.h"
#include "platform/world.h"
#include "street/zones/story_ip_visual.h"

namespace street {

KUCHEH_COMPONENT(Story_ItemArrow);
KUCHEH_COMPONENT(Story_ItemArrows);

// Takes origin minus target and gives the direction to the target in degrees, counterclockwise
// from the right. From (0, 0) to (3, 3) the input is (-3, -3) and the result 45; a target straight
// left gives 180, one straight below -90.
float ArrowAngle(float dx, float dy) {
  const double lengths = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
  double unsignedAngle = 0;
  // Two equal points have no direction; the angle stays 0 and the division by zero is avoided.
  if (lengths >= 1e-15) {
    // Rounding can push the quotient just past 1, where acos would give NaN.
    const double cosine = std::clamp(-static_cast<double>(dx) / lengths, -1.0, 1.0);
    unsignedAngle = std::acos(cosine) * 180.0 / std::numbers::pi;
  }
  return static_cast<float>(-dy >= 0 ? unsignedAngle : -unsignedAngle);
}

// Shrinks the arrow from 4 for a near target to 2 at maxDistance and beyond: dx = -10 with
// maxDistance 20 gives 3. Only the horizontal distance counts. A maxDistance of 0 counts as far, a
// negative one as near.
float ArrowScale(float dx, float maxDistance) {
  const float ratio = maxDistance != 0 ? std::abs(dx) / maxDistance : 1;
  if (ratio < 0) return 4;
  return 4 - 2 * std::min(ratio, 1.0f);
}

void Story_ItemArrow::Describe(platform::TypeBuilder<Story_ItemArrow>& t) {
  t.Field("_object", &Story_ItemArrow::_object);
  t.Field("_transform", &Story_ItemArrow::_transform);
  t.Field("_myRect", &Story_ItemArrow::_myRect);
  t.Field("_visualRect", &Story_ItemArrow::_visualRect);
  t.Field("maxDistance", &Story_ItemArrow::maxDistance);
  t.Field("_images", &Story_ItemArrow::_images);
  t.Field("NormalColor", &Story_ItemArrow::NormalColor);
  t.Field("GamePlayColor", &Story_ItemArrow::GamePlayColor);
  t.Field("_rightPointer", &Story_ItemArrow::_rightPointer);
  t.Field("_leftPointer", &Story_ItemArrow::_leftPointer);
}

void Story_ItemArrow::Active(Story_IPVisual* target, bool isGamePlay) {
  if (platform::Object* o = _object.Get()) o->SetActive(true);
  _target = target;
  for (const auto& ref : _images) {
    if (platform::Image* image = ref.Get()) image->SetColor(isGamePlay ? GamePlayColor : NormalColor);
  }
}

void Story_ItemArrow::Deactive() {
  _target = nullptr;
  if (platform::Object* o = _object.Get()) o->SetActive(false);
}

// From x = 2 to x = 12 at equal height, dx is -10: the arrow goes to the right edge with angle 0.
// Equal x counts as left.
void Story_ItemArrow::Aim(platform::Vec3 c, platform::Vec3 t) {
  const float dx = c.x - t.x;
  const float dy = c.y - t.y;
  angle = ArrowAngle(dx, dy);
  onRightEdge = c.x < t.x;
  if (platform::UiRect* rect = _myRect.Get()) {
    const platform::Vec2 anchor = onRightEdge ? platform::Vec2{1, 0.5f} : platform::Vec2{0, 0.5f};
    rect->SetAnchors(anchor, anchor);
    // The inset is negative on the right edge, so the arrow moves into the screen on both sides; y
    // keeps its authored value.
    rect->SetAnchoredPosition({onRightEdge ? -kEdgeInset : kEdgeInset, rect->anchoredPosition.y});
  }
  if (platform::Object* o = _transform.Get()) o->transform().rotation = {0, 0, angle};
  if (platform::Object* o = _rightPointer.Get()) o->SetActive(onRightEdge);
  if (platform::Object* o = _leftPointer.Get()) o->SetActive(!onRightEdge);
  scale = ArrowScale(dx, maxDistance);
  if (platform::Object* o = _visualRect.Get()) o->transform().scale = {scale, scale, 1};
}

void Story_ItemArrow::OnLateFrame() {
  // Arrows not lent out have no target and skip the work.
  if (!_target) return;
  // The character when the street has one; else the middle of the view.
  platform::Vec3 c;
  if (StoryCharacter* character = StreetParts::Character()) {
    c = character->Body().WorldPosition();
  } else if (const platform::Camera* camera = platform::Camera::Main(world())) {
    c = camera->object().WorldPosition();
  }
  Aim(c, _target->WorldPos());
}

void Story_ItemArrows::OnCreated() {
  Claim();
  StreetParts::Register(static_cast<StreetOverlay*>(this));
}

// Takes out the same base pointer that OnCreated registered.
void Story_ItemArrows::OnDestroyed() { StreetParts::Unregister(static_cast<StreetOverlay*>(this)); }

// Gives null when every arrow is lent out; the marker then tries again on its next frame.
Story_ItemArrow* Story_ItemArrows::GetArrow() {
  for (const auto& ref : _arrows) {
    Story_ItemArrow* a = ref.Get();
    if (a && !_activeArrow.contains(a)) {
      _activeArrow.insert(a);
      return a;
    }
  }
  return nullptr;
}

void Story_ItemArrows::ReleaseArrow(Story_ItemArrow* arrow) {
  if (!arrow) return;
  // Clears the target as well, so a returned arrow no longer reads the marker it served.
  arrow->Deactive();
  _activeArrow.erase(arrow);
}

// Changes only the opacity: lent arrows stay lent and keep aiming, so they are right when shown
// again.
void Story_ItemArrows::SetVisibily(bool active) {
  if (platform::CanvasGroup* group = _canvasGroup.Get()) group->alpha = active ? 1 : 0;
}

}  // namespace street
