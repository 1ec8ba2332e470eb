#pragma once

// The repair button: held down at a broken machine, it fills the bar over the machine and the
// ring of the button itself, `fillSpeed` of the way each second, and mends the machine when the
// bar is full (0.99 of the way: a second at the default speed). Letting go early empties the bar
// and leaves the machine broken. With the wrong tool a press only flashes the machine's error
// sign, once a press. A finger, the mouse or a held key (Space) holds it; being hidden (the
// worker walked off, a panel came up) lets go.

#include <cstdint>

#include "levels/repair/repair_man.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/render/sprite_renderer.h"
#include "platform/type_registry.h"
#include "platform/ui/image.h"
#include "tutorial/tutorial_steps.h"

namespace levels {

class RepairButton : public platform::Component, public tutorial::TutorialStepUser {
 public:
  static constexpr float kFull = 0.99f;

  platform::ComponentRef<RepairMan> repairMan;
  float fillSpeed = 1;
  // The bar over the machine: its picture is stretched from the left edge as it fills.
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

  static void Describe(platform::TypeBuilder<RepairButton>& t) {
    t.Field("repairMan", &RepairButton::repairMan);
    t.Field("fillSpeed", &RepairButton::fillSpeed);
    t.Field("fillBarImage", &RepairButton::fillBarImage);
    t.Field("buttonFill", &RepairButton::buttonFill);
    t.Field("fillBarParent", &RepairButton::fillBarParent);
    t.Field("myDialogueIndex", &RepairButton::myDialogueIndex);
    t.Operation("Press", &RepairButton::Press);
    t.Operation("Release", &RepairButton::Release);
  }

 private:
  void SetFill(float fill);
  void ShowBar(bool shown);
  float fill_ = 0;
  float barWidth_ = 0;  // the bar picture's full width, read before it first changes
};

}  // namespace levels
