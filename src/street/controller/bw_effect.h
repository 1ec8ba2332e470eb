#pragma once

// The grey blend of the story camera: sad places of the street set the target to 1 when the
// character walks in and to 0 when it leaves, and the blend eases toward it (a third of the way
// per tenth of a second at 30 frames). `material` is the camera's grey effect; at 0 the picture
// is drawn as it is.
// AddImageEffectToCamera switches a full-screen effect on while it is itself on, and switches
// itself off when it has none to show.

#include "platform/camera/grey_effect.h"
#include "platform/component.h"
#include "platform/type_registry.h"

namespace street {

class BWEffect : public platform::Component {
 public:
  float intensity = 0;
  platform::ComponentRef<platform::GreyEffect> material;
  bool IsDebug = false;

  void SetValue(float f) { _target = f; }
  float target() const { return _target; }

  void OnFrame() override;

  static void Describe(platform::TypeBuilder<BWEffect>& t) {
    t.Field("intensity", &BWEffect::intensity);
    t.Field("material", &BWEffect::material);
    t.Field("IsDebug", &BWEffect::IsDebug);
    t.Operation("SetValue", &BWEffect::SetValue);
  }

 private:
  float _target = 0;
};

class AddImageEffectToCamera : public platform::Component {
 public:
  platform::ComponentRef<platform::GreyEffect> material;

  void OnStarted() override;
  void OnEnabled() override;
  void OnDisabled() override;

  static void Describe(platform::TypeBuilder<AddImageEffectToCamera>& t) {
    t.Field("material", &AddImageEffectToCamera::material);
  }
};

}  // namespace street
