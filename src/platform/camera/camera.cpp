/*
 * Converts points between world, viewport and screen for an orthographic view, and picks cameras
 * by depth. Conversions between world and screen pass through the viewport, which runs from 0 to 1
 * with y up, while screen y runs down in pixels. Position, roll and screen size are read afresh on
 * each call.
 */
#include "platform/camera/camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/camera/screen.h"
#include "platform/object.h"
#include "platform/world.h"

namespace platform {

KUCHEH_COMPONENT(Camera);

float Camera::aspect() const { return Screen::aspect(); }

bool Camera::IsMain() const { return main || object().tag() == kMainTag; }

// Sign 1 turns camera axes into world axes and −1 turns them back. With a roll of 90 degrees and
// sign 1, (1, 0) becomes (0, 1).
Vec2 Camera::Roll(Vec2 v, float sign) const {
  // The roll seen on screen is the camera's own turn plus every parent's, as positions compose.
  float degrees = object().transform().rotation.z;
  for (const Object* o = object().parent(); o; o = o->parent()) degrees += o->transform().rotation.z;
  if (degrees == 0) return v;
  const float r = sign * degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// With orthographicSize 5 and no roll, viewport y 0.75 lies 2.5 units above the eye. The offset is
// scaled to world units before it is rolled, or a non-square view would be skewed.
Vec3 Camera::ViewportToWorld(Vec3 viewport) const {
  const Vec3 eye = object().WorldPosition();
  const Vec2 local{(viewport.x - 0.5f) * 2 * halfWidth(), (viewport.y - 0.5f) * 2 * orthographicSize};
  const Vec2 offset = Roll(local, 1);
  return {eye.x + offset.x, eye.y + offset.y, eye.z + viewport.z};
}

// Undoes ViewportToWorld in reverse order, roll first and scale second. A view with no width or
// height maps to the centre, 0.5, instead of dividing by zero.
Vec3 Camera::WorldToViewport(Vec3 world) const {
  const Vec3 eye = object().WorldPosition();
  const Vec2 local = Roll({world.x - eye.x, world.y - eye.y}, -1);
  const float w = halfWidth(), h = orthographicSize;
  return {w != 0 ? local.x / (2 * w) + 0.5f : 0.5f, h != 0 ? local.y / (2 * h) + 0.5f : 0.5f, world.z - eye.z};
}

Vec3 Camera::ScreenToViewport(Vec3 screen) const {
  return {screen.x / static_cast<float>(Screen::width()), 1.0f - screen.y / static_cast<float>(Screen::height()),
          screen.z};
}

Vec3 Camera::ViewportToScreen(Vec3 viewport) const {
  return {viewport.x * static_cast<float>(Screen::width()), (1.0f - viewport.y) * static_cast<float>(Screen::height()),
          viewport.z};
}

Vec3 Camera::ScreenToWorld(Vec3 screen) const { return ViewportToWorld(ScreenToViewport(screen)); }

Vec3 Camera::WorldToScreen(Vec3 world) const { return ViewportToScreen(WorldToViewport(world)); }

// Bounds the four corners with an upright box, so a rolled view gets a larger one: a 10 by 10 view
// rolled by 45 degrees gives about 14.1 by 14.1.
Rect Camera::WorldView() const {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool first = true;
  for (Vec3 corner : {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{1, 1, 0}}) {
    const Vec3 w = ViewportToWorld(corner);
    // Starting from the first corner keeps the world origin from being pulled into the box.
    if (first) {
      minX = maxX = w.x;
      minY = maxY = w.y;
      first = false;
    }
    minX = std::min(minX, w.x);
    maxX = std::max(maxX, w.x);
    minY = std::min(minY, w.y);
    maxY = std::max(maxY, w.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

std::vector<Camera*> Camera::Active(const World& world) {
  std::vector<Camera*> cameras;
  for (Camera* c : world.FindComponents<Camera>()) {
    if (c->activeAndEnabled()) cameras.push_back(c);
  }
  // Lowest depth comes first, and the stable sort keeps cameras of equal depth in the order they
  // were found.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

Camera* Camera::Main(const World& world) {
  Camera* best = nullptr;
  for (Camera* c : world.FindComponents<Camera>()) {
    if (!c->activeAndEnabled() || !c->IsMain()) continue;
    // The strict comparison lets the first camera found win a tie in depth.
    if (!best || c->depth > best->depth) best = c;
  }
  return best;
}

}  // namespace platform
