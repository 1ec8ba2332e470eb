#pragma once

// A bar with a value between `minValue` and `maxValue` (kept inside them, whole numbers when
// asked). Progress bars set it from code; the player may drag it when it is interactable, the
// value following the pointer across the object's UiRect from left to right. The `fill` image
// shows the value's place in the range as its fill amount. A change runs `onValueChanged` and
// tells the listeners.

#include "platform/action_list.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/signal.h"
#include "platform/type_registry.h"
#include "platform/ui/image.h"

namespace platform {

class Slider : public Component, public PointerTarget {
 public:
  float value = 0;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  ComponentRef<Image> fill;
  ActionList onValueChanged;

  // Raised with the new value after the actions.
  Signal<float> valueChanged;

  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // The value's place in the range, 0..1 (0 when the range is empty).
  float normalizedValue() const;
  void SetNormalizedValue(float t);
  void SetInteractable(bool v) { interactable = v; }

  bool AcceptsPointer() const override;
  void OnPointerPressed() override;
  void OnPointerReleased() override { dragging_ = false; }
  void OnFrame() override;
  void OnEnabled() override;
  void OnDisabled() override { dragging_ = false; }

  static void Describe(TypeBuilder<Slider>& t) {
    t.Field("value", &Slider::value);
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    t.Field("interactable", &Slider::interactable);
    t.Field("fill", &Slider::fill);
    t.Field("onValueChanged", &Slider::onValueChanged);
    t.Operation("SetValue", &Slider::SetValue);
    t.Operation("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
    t.Operation("SetInteractable", &Slider::SetInteractable);
  }

 private:
  float Clamped(float v) const;
  void FollowPointer();
  void ShowFill();
  bool dragging_ = false;
};

}  // namespace platform
