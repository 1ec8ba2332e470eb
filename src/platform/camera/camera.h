#pragma once

// An orthographic camera looking down the z axis at the street. Its object's world position is
// the centre of the view and its z rotation rolls the view (camera flights may turn it); scale
// does not affect it.
//
// Coordinates:
//   viewport  (0, 0) bottom left to (1, 1) top right of the view
//   screen    pixels from the top left of the picture, y growing downward (Screen gives the size)
//   world     world units; a point's z in viewport and screen form is its distance in front of
//             the camera (world z − camera z)

#include <vector>

#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/type_registry.h"
#include "platform/visual_interfaces.h"

namespace platform {

class World;

class Camera final : public Component {
 public:
  static constexpr const char* kMainTag = "MainCamera";

  float orthographicSize = 5;  // half the view's height in world units
  Color backgroundColor{0, 0, 0, 1};
  int depth = 0;      // cameras draw in rising depth, the deepest on top
  bool main = false;  // the camera pointer positions are read through (or tag it "MainCamera")

  // Width over height of the view, from the screen size.
  float aspect() const;
  float halfWidth() const { return orthographicSize * aspect(); }
  bool IsMain() const;

  Vec3 ViewportToWorld(Vec3 viewport) const;
  Vec3 WorldToViewport(Vec3 world) const;
  Vec3 ScreenToWorld(Vec3 screen) const;
  Vec3 WorldToScreen(Vec3 world) const;
  Vec3 ScreenToViewport(Vec3 screen) const;
  Vec3 ViewportToScreen(Vec3 viewport) const;
  // The part of the world the camera sees, as an upright box (a rolled view gives the box around
  // it).
  Rect WorldView() const;

  // The active camera marked main with the greatest depth (the first of equals in world order);
  // null when there is none.
  static Camera* Main(const World& world);
  // Active cameras in drawing order: rising depth, world order among equals.
  static std::vector<Camera*> Active(const World& world);

  void SetOrthographicSize(float size) { orthographicSize = size; }

  static void Describe(TypeBuilder<Camera>& t) {
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Field("depth", &Camera::depth);
    t.Field("main", &Camera::main);
    t.Operation("SetOrthographicSize", &Camera::SetOrthographicSize);
  }

 private:
  // World offset from the camera of a view offset (and back), through the camera's roll.
  Vec2 Roll(Vec2 v, float sign) const;
};

}  // namespace platform
