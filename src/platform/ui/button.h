#pragma once

// A button: press, release and click (a release over the button that was pressed). Scene data
// binds its authored action lists; code connects to its signals (a routine may await a click:
// `co_await button->clicked`). Each stage runs its actions, then raises its signal. A button that
// is not interactable ignores the pointer.

#include "platform/action_list.h"
#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/signal.h"
#include "platform/type_registry.h"

namespace platform {

class Button : public Component, public PointerTarget {
 public:
  bool interactable = true;
  ActionList onPress;
  ActionList onRelease;
  ActionList onClick;

  Signal<> pressed;
  Signal<> released;
  Signal<> clicked;

  // Multiplied into the colour of the pictures on the button's object while it is held down or
  // while it is not interactable, so the player sees both.
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  bool held() const { return held_; }
  void SetInteractable(bool value) { interactable = value; }
  // The tint for the button's current state (white when neither held nor locked).
  Color CurrentTint() const;

  // A locked CanvasGroup above the button locks it too.
  bool AcceptsPointer() const override;
  void OnPointerPressed() override;
  void OnPointerReleased() override;
  void OnPointerClicked() override;
  void OnDisabled() override { held_ = false; }

  static void Describe(TypeBuilder<Button>& t) {
    t.Field("interactable", &Button::interactable);
    t.Field("onPress", &Button::onPress);
    t.Field("onRelease", &Button::onRelease);
    t.Field("onClick", &Button::onClick);
    t.Field("pressedTint", &Button::pressedTint);
    t.Field("disabledTint", &Button::disabledTint);
    t.Operation("SetInteractable", &Button::SetInteractable);
  }

 private:
  bool held_ = false;
};

}  // namespace platform
