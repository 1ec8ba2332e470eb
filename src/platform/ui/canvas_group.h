#pragma once

// Fades and locks a whole branch of the UI at once: the alpha of every group above a widget
// multiplies the widget's own, and a group that is not interactable (or does not block raycasts)
// takes the pointer away from everything below it. Switched-off groups have no effect.

#include "platform/component.h"
#include "platform/type_registry.h"
#include "platform/visual_interfaces.h"

namespace platform {

class CanvasGroup : public Component, public AnimatedVisual {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
  void SetInteractable(bool value) { interactable = value; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

  static void Describe(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.Operation("SetAlpha", &CanvasGroup::SetAlpha);
    t.Operation("SetInteractable", &CanvasGroup::SetInteractable);
    t.Operation("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
  }
};

// What the groups on an object and above it add up to.
struct GroupEffect {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupEffect GroupEffectOn(const Object& object);

}  // namespace platform
