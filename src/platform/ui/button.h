#pragma once

// A button: press, release and click (a release over the button that was pressed). Scene data
// binds its authored action lists; code subscribes listeners. A button that is not interactable
// ignores the pointer.

#include <functional>
#include <vector>

#include "platform/action_list.h"
#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/type_registry.h"

namespace platform {

class Button : public Component, public PointerTarget {
 public:
  bool interactable = true;
  ActionList onPress;
  ActionList onRelease;
  ActionList onClick;

  using Listener = std::function<void()>;
  void AddPressListener(Listener l) { pressListeners_.push_back(std::move(l)); }
  void AddReleaseListener(Listener l) { releaseListeners_.push_back(std::move(l)); }
  void AddClickListener(Listener l) { clickListeners_.push_back(std::move(l)); }
  void RemoveAllListeners();

  // Multiplied into the colour of the pictures on the button's object while it is held down or
  // while it is not interactable, so the player sees both.
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  bool pressed() const { return pressed_; }
  void SetInteractable(bool value) { interactable = value; }
  // The tint for the button's current state (white when neither held nor locked).
  Color CurrentTint() const;

  // A locked CanvasGroup above the button locks it too.
  bool AcceptsPointer() const override;
  void OnPointerPressed() override;
  void OnPointerReleased() override;
  void OnPointerClicked() override;
  void OnDisabled() override { pressed_ = false; }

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
  static void Notify(const std::vector<Listener>& listeners);
  std::vector<Listener> pressListeners_, releaseListeners_, clickListeners_;
  bool pressed_ = false;
};

}  // namespace platform
