#pragma once

// What animators and cameras need of the things that draw: animators set alpha, colour and
// sprite frame through AnimatedVisual; cameras decide visibility from VisibleBounds. Sprites,
// UI images, texts and group-alpha components implement them.

#include "platform/math_types.h"

namespace platform {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // lower-left corner and size, in world units
  bool Overlaps(const Rect& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class AnimatedVisual {
 public:
  virtual ~AnimatedVisual() = default;
  virtual float GetAlpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
  virtual Color GetColor() const { return {1, 1, 1, GetAlpha()}; }
  virtual void SetColor(Color color) { SetAlpha(color.a); }
  // Index into the visual's list of sprite frames; visuals without frames ignore it.
  virtual int GetFrame() const { return 0; }
  virtual void SetFrame(int /*frame*/) {}
};

class VisibleBounds {
 public:
  virtual ~VisibleBounds() = default;
  // The world-space box of what is drawn; false when nothing is drawn (no picture, switched off).
  virtual bool GetWorldBounds(Rect& out) const = 0;
};

}  // namespace platform
