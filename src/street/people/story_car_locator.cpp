/*
 * Works out the arrow's place afresh each late frame from the car, the camera and the canvas size.
 * The car's projected x decides both whether the arrow hides and where it is clamped; the angle to
 * the car then overrides the side when the car is behind. With no car, arrow or camera the frame
 * changes nothing.
 */
#include "street/people/story_car_locator.h"

#include <algorithm>
#include <cmath>

#include "platform/object.h"
#include "platform/ui/canvas_space.h"
#include "platform/world.h"

namespace street {

KUCHEH_COMPONENT(Story_CarLocator);

namespace {
constexpr float kPi = 3.14159265358979f;
}

void Story_CarLocator::SetCarPath(const platform::Json& path) {
  Car = platform::ObjectRef(path.IsString() ? world().FindByPath(path.AsString()) : nullptr);
}

platform::Camera* Story_CarLocator::View() const {
  if (platform::Camera* c = _cam.Get()) return c;
  return platform::Camera::Main(world());
}

platform::Vec2 Story_CarLocator::CanvasSize() const {
  if (const platform::UiRect* r = _canvasRect.Get()) {
    const platform::Rect box = r->CanvasRect();
    return {box.width, box.height};
  }
  return platform::CanvasSpace::Size();
}

platform::Vec2 Story_CarLocator::worldToUISpace(platform::Vec3 position) const {
  const platform::Camera* view = View();
  if (!view) return {};
  const platform::Vec3 v = view->WorldToViewport(position);
  const platform::Vec2 size = CanvasSize();
  // The viewport's x runs from 0 to 1 across the view: on a canvas 800 wide, 0.75 gives 600 - 400
  // = 200 from the middle.
  return {v.x * size.x - size.x / 2, v.y * size.y};
}

void Story_CarLocator::OnLateFrame() {
  const platform::Object* car = Car.Get();
  platform::UiRect* arrow = Arrow.Get();
  const platform::Camera* view = View();
  if (!car || !arrow || !view) return;
  const platform::Vec2 size = CanvasSize();
  float x = worldToUISpace(car->WorldPosition()).x;
  // Half the arrow's width keeps it whole on the canvas: 800 wide with an arrow of 100 gives 350,
  // so a car at 500 puts the arrow at 350.
  const float edge = size.x / 2 - arrow->sizeDelta.x / 2;
  hidden_ = x >= -edge && x <= edge;
  if (platform::Animator* a = _animator.Get()) a->SetBool("Hide", hidden_);
  x = std::clamp(x, -edge, edge);
  // Behind the camera the view's x says nothing about the side: the angle about the up axis does.
  const platform::Vec3 toCar = car->WorldPosition() - view->object().WorldPosition();
  const float angle = std::atan2(toCar.x, toCar.z) * 180 / kPi;  // from the forward direction (+z)
  // An offset of x 3 and z -3 gives 135 degrees, so the arrow goes to the left edge.
  if (std::abs(angle) > 90) x = angle > 0 ? -edge : edge;
  arrow->SetAnchoredPosition({x, y});
}

}  // namespace street
