#pragma once

// An area the player can drag (the credits' scroll area). A drag starts once the pointer, held
// down after pressing the area, has moved `threshold` screen pixels from where it went down (a
// plain tap is no drag); every later frame in which it moves reports the movement, in canvas
// units (x right, y up); letting go ends it. Each stage runs its authored actions, then raises
// its signal.

#include "platform/action_list.h"
#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/signal.h"
#include "platform/type_registry.h"

namespace platform {

class DragArea : public Component, public PointerTarget {
 public:
  float threshold = 5;
  ActionList onDragStart;
  ActionList onDrag;
  ActionList onDragEnd;

  Signal<> dragStarted;
  Signal<Vec2> dragged;  // the movement of the frame, in canvas units
  Signal<> dragEnded;

  bool dragging() const { return dragging_; }

  bool AcceptsPointer() const override;
  void OnPointerPressed() override;
  void OnPointerReleased() override { End(); }
  void OnFrame() override;
  void OnDisabled() override { End(); }

  static void Describe(TypeBuilder<DragArea>& t) {
    t.Field("threshold", &DragArea::threshold);
    t.Field("onDragStart", &DragArea::onDragStart);
    t.Field("onDrag", &DragArea::onDrag);
    t.Field("onDragEnd", &DragArea::onDragEnd);
  }

 private:
  void End();
  bool held_ = false;
  bool dragging_ = false;
  Vec2 start_, last_;
};

}  // namespace platform
