/*
 * Keeps a value inside its range, shows it on the fill image and lets a press start a drag that
 * OnFrame continues until the pointer is up.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_rect.h"
#include "platform/world.h"

namespace platform {

KUCHEH_COMPONENT(Slider);

bool Slider::AcceptsPointer() const { return interactable && GroupEffectOn(object()).interactable; }

float Slider::Clamped(float v) const {
  // The bounds may be given in reverse, and std::clamp needs them in order.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  // A reversed range works too: from 10 to 0, a value of 4 gives -6 / -10 = 0.6.
  return std::clamp((Clamped(value) - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

void Slider::ShowFill() {
  if (Image* image = fill.Get()) image->SetFillAmount(normalizedValue());
}

void Slider::SetValueWithoutNotify(float v) {
  value = Clamped(v);
  ShowFill();
}

void Slider::SetValue(float v) {
  const float next = Clamped(v);
  // Compared after clamping, so pushing further past an end notifies nobody.
  if (next == value) return;
  SetValueWithoutNotify(next);
  RunActions(onValueChanged);
  valueChanged.Raise(value);
}

// Brings the loaded value into range and paints the fill without running the actions.
void Slider::OnEnabled() { SetValueWithoutNotify(value); }

void Slider::FollowPointer() {
  const UiRect* rect = object().GetComponent<UiRect>();
  if (!rect) return;
  const Rect box = rect->ScreenRect();
  if (box.width <= 0) return;
  // With the box at x 100 and 200 wide, a pointer at 150 gives 0.25.
  SetNormalizedValue(std::clamp((world().input().pointerPosition().x - box.x) / box.width, 0.0f, 1.0f));
}

void Slider::OnPointerPressed() {
  dragging_ = true;
  FollowPointer();
}

void Slider::OnFrame() {
  if (!dragging_) return;
  if (!world().input().pointerHeld()) {
    dragging_ = false;
    return;
  }
  FollowPointer();
}

}  // namespace platform
