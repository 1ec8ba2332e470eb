#pragma once

// The hold-to-clean button. Held at a dirty place with the right tool, it fills (its own ring
// and a bar over the place) by `fillSpeed` per second while the dirt fades; full (0.99) the
// place is clean and paid. With the wrong tool the place's error sign flashes and the press
// ends: holding on does nothing more until the next press. Letting go early empties the bar
// and brings the dirt back at full strength. The desktop keys hold it through Press/Release.

#include <cstdint>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/render/sprite_renderer.h"
#include "platform/type_registry.h"
#include "platform/ui/image.h"
#include "tutorial/tutorial_steps.h"

namespace levels {

class Cleaner;

class CleanButton : public platform::Component, public tutorial::TutorialStepUser {
 public:
  static constexpr float kDoneFill = 0.99f;

  platform::ComponentRef<Cleaner> cleaner;
  float fillSpeed = 1;
  // The bar over the place: its filling part, which grows from the bar's left end.
  platform::ComponentRef<platform::SpriteRenderer> fillBarImage;
  platform::ComponentRef<platform::Image> buttonFill;
  platform::ObjectRef fillBarParent;
  bool isPressed = false;
  int32_t myDialogueIndex = 4;

  void Press();
  void Release();
  float fill() const { return fill_; }

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnPhysicsStep() override;
  std::vector<int32_t> TutorialSteps() const override { return {myDialogueIndex}; }

  static void Describe(platform::TypeBuilder<CleanButton>& t) {
    t.Field("cleaner", &CleanButton::cleaner);
    t.Field("fillSpeed", &CleanButton::fillSpeed);
    t.Field("fillBarImage", &CleanButton::fillBarImage);
    t.Field("buttonFill", &CleanButton::buttonFill);
    t.Field("fillBarParent", &CleanButton::fillBarParent);
    t.Field("myDialogueIndex", &CleanButton::myDialogueIndex);
    t.Operation("Press", &CleanButton::Press);
    t.Operation("Release", &CleanButton::Release);
  }

 private:
  void SetFill(float amount);
  void ShowBar(bool shown);
  float fill_ = 0;
  float barFillWidth_ = -1;  // the filling part's full width, measured once
};

}  // namespace levels
