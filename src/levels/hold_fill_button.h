#pragma once

// What the levels' hold-to-work buttons (the repair button, the clean button) share: the fields
// that show the work filling up (the ring on the button, the bar over the place being worked
// on), the bar growing from its left end, the on-screen button's press and release wired to the
// level's own Press and Release, and the tutorial step a finished piece of work moves on. What
// a press does, and what counts as done, is the level's own.

#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/render/sprite_renderer.h"
#include "platform/type_registry.h"
#include "platform/ui/image.h"
#include "tutorial/tutorial_steps.h"

namespace levels {

class HoldFillButton : public platform::Component, public tutorial::TutorialStepUser {
 public:
  // Full at 0.99 of the way: a second of holding at the default speed.
  static constexpr float kFull = 0.99f;

  float fillSpeed = 1;
  // The bar's filling part, stretched from the bar's left end as it fills.
  platform::ComponentRef<platform::SpriteRenderer> fillBarImage;
  platform::ComponentRef<platform::Image> buttonFill;
  platform::ObjectRef fillBarParent;
  bool isPressed = false;
  int32_t myDialogueIndex = 4;

  virtual void Press() = 0;
  virtual void Release() = 0;
  float fill() const { return fill_; }

  void OnCreated() override;
  void OnEnabled() override;
  std::vector<int32_t> TutorialSteps() const override { return {myDialogueIndex}; }

  template <typename T>
  static void DescribeBase(platform::TypeBuilder<T>& t) {
    t.Field("fillSpeed", &HoldFillButton::fillSpeed);
    t.Field("fillBarImage", &HoldFillButton::fillBarImage);
    t.Field("buttonFill", &HoldFillButton::buttonFill);
    t.Field("fillBarParent", &HoldFillButton::fillBarParent);
    t.Field("myDialogueIndex", &HoldFillButton::myDialogueIndex);
    t.Operation("Press", &T::Press);
    t.Operation("Release", &T::Release);
  }

 protected:
  void SetFill(float amount);
  // Shown, the bar stands over `place` when there is one.
  void ShowBar(bool shown, const platform::Object* place = nullptr);
  // A finished piece of work moves a waiting tutorial on by this button's step.
  void TutorialStepDone();

 private:
  float fill_ = 0;
  float barWidth_ = -1;  // the filling part's full width: its authored width, read once
};

}  // namespace levels
