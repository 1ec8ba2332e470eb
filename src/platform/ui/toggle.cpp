/*
 * Funnels clicks and code changes through SetIsOn, which stores the state and updates the
 * checkmark before anyone is told.
 */
#include "platform/ui/toggle.h"

#include "platform/object.h"
#include "platform/ui/canvas_group.h"

namespace platform {

KUCHEH_COMPONENT(Toggle);

bool Toggle::AcceptsPointer() const { return interactable && GroupEffectOn(object()).interactable; }

void Toggle::ShowCheckmark() {
  if (Object* mark = checkmark.Get()) mark->SetActive(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  ShowCheckmark();
}

void Toggle::SetIsOn(bool on) {
  // Stops here on an equal value, so a listener echoing the state back causes no loop.
  if (on == isOn) return;
  SetIsOnWithoutNotify(on);
  RunActions(onValueChanged);
  RunActions(isOn ? onTurnedOn : onTurnedOff);
  valueChanged.Raise(isOn);
}

}  // namespace platform
