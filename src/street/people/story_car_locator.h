#pragma once

// An arrow on the screen's edge that points to a car the story wants found. Every frame while it
// has a car: the car's place across the view gives the arrow's x on the canvas (anchored at the
// canvas's middle); while that x lies within the canvas inset by half the arrow's width the car
// is in sight and the arrow's animator hides it ("Hide"), else the arrow stands clamped to the
// inset edge on the car's side. A car behind the camera (more than 90 degrees off its forward
// direction about the up axis) puts it on the left edge for a positive angle, the right one
// otherwise. The arrow's height is `y`.

#include "platform/animation/animator.h"
#include "platform/camera/camera.h"
#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"
#include "platform/ui/ui_rect.h"

namespace street {

class Story_CarLocator : public platform::Component {
 public:
  platform::ComponentRef<platform::UiRect> Arrow;
  platform::ObjectRef Car;
  platform::ObjectRef _canvas;                         // authored, the canvas the arrow is on
  platform::ComponentRef<platform::UiRect> _canvasRect;  // its size when set; the screen's canvas otherwise
  platform::ComponentRef<platform::Camera> _cam;       // the main camera when not set
  platform::ComponentRef<platform::Animator> _animator;
  float y = 100;

  // A world position in the canvas's space: x from its middle, y from its bottom.
  platform::Vec2 worldToUISpace(platform::Vec3 world) const;
  bool hidden() const { return hidden_; }
  // The car at an object path ("Environments/Hospital/Props/PoliceCar"); none for anything else.
  void SetCarPath(const platform::Json& path);

  void OnLateFrame() override;

  static void Describe(platform::TypeBuilder<Story_CarLocator>& t) {
    t.Field("Arrow", &Story_CarLocator::Arrow);
    t.Field("Car", &Story_CarLocator::Car);
    t.Field("_canvas", &Story_CarLocator::_canvas);
    t.Field("_canvasRect", &Story_CarLocator::_canvasRect);
    t.Field("_cam", &Story_CarLocator::_cam);
    t.Field("_animator", &Story_CarLocator::_animator);
    t.Field("y", &Story_CarLocator::y);
    t.Operation("SetCar", [](Story_CarLocator& l, const platform::Json& path) { l.SetCarPath(path); });
  }

 private:
  platform::Camera* View() const;
  platform::Vec2 CanvasSize() const;
  bool hidden_ = false;
};

}  // namespace street
