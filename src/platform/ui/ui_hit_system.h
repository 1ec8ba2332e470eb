#pragma once

// Finds the UI widget under the pointer: the topmost (last drawn) active object whose UiRect
// holds the point and that takes the pointer, which is either
//   - an object with an enabled PointerTarget that accepts it (an interactable button, toggle,
//     slider, drag area) under no CanvasGroup that is locked, or
//   - a picture or text marked `raycastTarget`, which keeps the pointer from what lies below
//     without doing anything itself (the dark page behind a message box).
// Anything under a CanvasGroup that does not block raycasts is passed through as if absent. The
// UI lies over the world, so it is asked before the world's colliders.

#include "platform/world.h"

namespace platform {

class UiHitSystem : public EngineSystem {
 public:
  Object* HitTest(World& world, Vec2 screen) override;
};

}  // namespace platform
