/*
 * Turns a held pointer into drag start, movement and end: a press arms it, OnFrame polls from
 * there, and End closes it.
 */
#include "platform/ui/drag_area.h"

#include <cmath>

#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_space.h"
#include "platform/world.h"

namespace platform {

KUCHEH_COMPONENT(DragArea);

bool DragArea::AcceptsPointer() const { return GroupEffectOn(object()).interactable; }

void DragArea::OnPointerPressed() {
  held_ = true;
  dragging_ = false;
  start_ = last_ = world().input().pointerPosition();
}

void DragArea::OnFrame() {
  if (!held_) return;
  const Input& input = world().input();
  if (!input.pointerHeld()) {
    End();
    return;
  }
  const Vec2 now = input.pointerPosition();
  if (!dragging_) {
    const Vec2 moved = now - start_;
    // last_ still equals start_ here, so the first report covers the whole travel, not just the
    // part past the threshold.
    if (std::hypot(moved.x, moved.y) < threshold) return;
    dragging_ = true;
    RunActions(onDragStart);
    dragStarted.Raise();
  }
  const Vec2 delta = now - last_;
  last_ = now;
  if (delta.x == 0 && delta.y == 0) return;
  const float scale = CanvasSpace::Scale();
  // On a picture 1440 pixels high the scale is 2, so a move of (10, 6) pixels becomes (5, -3).
  const Vec2 canvasDelta{delta.x / scale, -delta.y / scale};
  RunActions(onDrag);
  dragged.Raise(canvasDelta);
}

void DragArea::End() {
  held_ = false;
  if (!dragging_) return;
  dragging_ = false;
  RunActions(onDragEnd);
  dragEnded.Raise();
}

}  // namespace platform
