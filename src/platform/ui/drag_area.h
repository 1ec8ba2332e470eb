#pragma once

// An area the player can drag (the credits' scroll area). A drag starts once the pointer, held
// down after pressing the area, has moved `threshold` screen pixels from where it went down (a
// plain tap is no drag); every later frame in which it moves reports the movement, in canvas
// units (x right, y up); letting go ends it. Each stage runs its authored actions and tells
// the listeners.

#include <functional>
#include <vector>

#include "platform/action_list.h"
#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/type_registry.h"

namespace platform {

class DragArea : public Component, public PointerTarget {
 public:
  float threshold = 5;
  ActionList onDragStart;
  ActionList onDrag;
  ActionList onDragEnd;

  using DeltaListener = std::function<void(Vec2)>;
  using Listener = std::function<void()>;
  void AddDragStartListener(Listener l) { startListeners_.push_back(std::move(l)); }
  void AddDragListener(DeltaListener l) { dragListeners_.push_back(std::move(l)); }
  void AddDragEndListener(Listener l) { endListeners_.push_back(std::move(l)); }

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
  std::vector<Listener> startListeners_, endListeners_;
  std::vector<DeltaListener> dragListeners_;
  bool held_ = false;
  bool dragging_ = false;
  Vec2 start_, last_;
};

}  // namespace platform
