#pragma once

// The screen-space canvas every UI rectangle lays out on. Authors place widgets in reference
// pixels of a 1280 x 720 landscape canvas; the canvas keeps the reference height and scales to
// the picture's height, so a wider or narrower window gains or loses canvas width and widgets
// anchored to an edge stay on it.
//
// Canvas coordinates grow right and up from the bottom left (as UI layouts are authored); screen
// coordinates are pixels from the top left of the picture, y growing downward.

#include "platform/camera/screen.h"
#include "platform/math_types.h"
#include "platform/visual_interfaces.h"

namespace platform {

struct CanvasSpace {
  static constexpr float kReferenceWidth = 1280;
  static constexpr float kReferenceHeight = 720;

  // Screen pixels per canvas unit.
  static float Scale() { return static_cast<float>(Screen::height()) / kReferenceHeight; }
  static Vec2 Size() { return {static_cast<float>(Screen::width()) / Scale(), kReferenceHeight}; }

  static Vec2 ToScreen(Vec2 canvas) { return {canvas.x * Scale(), (kReferenceHeight - canvas.y) * Scale()}; }
  static Vec2 FromScreen(Vec2 screen) { return {screen.x / Scale(), kReferenceHeight - screen.y / Scale()}; }
  // A canvas box as a screen box: x, y of the top-left corner, then width and height.
  static Rect ToScreen(const Rect& canvas) {
    const Vec2 topLeft = ToScreen(Vec2{canvas.x, canvas.y + canvas.height});
    return {topLeft.x, topLeft.y, canvas.width * Scale(), canvas.height * Scale()};
  }
};

}  // namespace platform
