#pragma once

// The black-and-white look of the story camera (sad areas fade it in): the picture the camera
// draws is blended toward its grey version by `blend`, 0 for full colour, 1 for fully grey. It
// sits on a camera's object; the renderer applies it and skips the work when the blend is 0.
// Game code moves `blend` over time; this component only holds it.

#include "platform/component.h"
#include "platform/type_registry.h"

namespace platform {

class GreyEffect final : public Component {
 public:
  float blend = 0;

  // Values outside 0..1 are clamped.
  void SetBlend(float value) { blend = value < 0 ? 0 : (value > 1 ? 1 : value); }
  // What the renderer uses: the clamped blend, 0 when switched off.
  float EffectiveBlend() const;

  static void Describe(TypeBuilder<GreyEffect>& t) {
    t.Field("blend", &GreyEffect::blend);
    t.Operation("SetBlend", &GreyEffect::SetBlend);
  }
};

}  // namespace platform
