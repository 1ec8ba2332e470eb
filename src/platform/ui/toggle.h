#pragma once

// An on/off switch: a click flips it. Each change runs the authored `onValueChanged` actions, then
// `onTurnedOn` or `onTurnedOff` (so scene data can act on the new state without code), and tells
// the listeners the new state; the `checkmark` object is shown while it is on. Setting the state
// it already has changes nothing and tells no one.

#include "platform/action_list.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/signal.h"
#include "platform/type_registry.h"

namespace platform {

class Toggle : public Component, public PointerTarget {
 public:
  bool isOn = false;
  bool interactable = true;
  ObjectRef checkmark;
  ActionList onValueChanged;
  ActionList onTurnedOn;
  ActionList onTurnedOff;

  // Raised with the new state after the actions.
  Signal<bool> valueChanged;

  void SetIsOn(bool on);
  // Sets the state and its checkmark without running actions or listeners (restoring settings).
  void SetIsOnWithoutNotify(bool on);
  void SetInteractable(bool value) { interactable = value; }

  bool AcceptsPointer() const override;
  void OnPointerClicked() override { SetIsOn(!isOn); }
  // Also at the start, for toggles whose checkmark code set after adding them.
  void OnEnabled() override { ShowCheckmark(); }
  void OnStarted() override { ShowCheckmark(); }

  static void Describe(TypeBuilder<Toggle>& t) {
    t.Field("isOn", &Toggle::isOn);
    t.Field("interactable", &Toggle::interactable);
    t.Field("checkmark", &Toggle::checkmark);
    t.Field("onValueChanged", &Toggle::onValueChanged);
    t.Field("onTurnedOn", &Toggle::onTurnedOn);
    t.Field("onTurnedOff", &Toggle::onTurnedOff);
    t.Operation("SetIsOn", &Toggle::SetIsOn);
    t.Operation("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
    t.Operation("SetInteractable", &Toggle::SetInteractable);
  }

 private:
  void ShowCheckmark();
};

}  // namespace platform
