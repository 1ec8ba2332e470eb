#include "platform/ui/button.h"

#include "platform/ui/canvas_group.h"

namespace platform {

KUCHEH_COMPONENT(Button);

void Button::RemoveAllListeners() {
  pressListeners_.clear();
  releaseListeners_.clear();
  clickListeners_.clear();
}

bool Button::AcceptsPointer() const { return interactable && GroupEffectOn(object()).interactable; }

Color Button::CurrentTint() const {
  if (!AcceptsPointer()) return disabledTint;
  if (pressed_) return pressedTint;
  return {};
}

void Button::Notify(const std::vector<Listener>& listeners) {
  const auto copy = listeners;  // a listener may subscribe or unsubscribe others
  for (const auto& l : copy) {
    if (l) l();
  }
}

void Button::OnPointerPressed() {
  pressed_ = true;
  RunActions(onPress);
  Notify(pressListeners_);
}

void Button::OnPointerReleased() {
  if (!pressed_) return;
  pressed_ = false;
  RunActions(onRelease);
  Notify(releaseListeners_);
}

void Button::OnPointerClicked() {
  if (!interactable) return;
  RunActions(onClick);
  Notify(clickListeners_);
}

}  // namespace platform
