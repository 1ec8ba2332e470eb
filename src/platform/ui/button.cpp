/*
 * Runs the authored actions and then the signal for each pointer stage, and picks the tint from
 * the lock and held state.
 */
#include "platform/ui/button.h"

#include "platform/ui/canvas_group.h"

namespace platform {

KUCHEH_COMPONENT(Button);

bool Button::AcceptsPointer() const { return interactable && GroupEffectOn(object()).interactable; }

Color Button::CurrentTint() const {
  if (!AcceptsPointer()) return disabledTint;
  if (held_) return pressedTint;
  return {};
}

void Button::OnPointerPressed() {
  held_ = true;
  RunActions(onPress);
  pressed.Raise();
}

void Button::OnPointerReleased() {
  // OnDisabled clears held_, so a release that comes after it runs nothing.
  if (!held_) return;
  held_ = false;
  RunActions(onRelease);
  released.Raise();
}

void Button::OnPointerClicked() {
  if (!interactable) return;
  RunActions(onClick);
  clicked.Raise();
}

}  // namespace platform
