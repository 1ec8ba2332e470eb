#include "levels/repair/repair_button.h"

#include "platform/object.h"
#include "platform/ui/button.h"
#include "platform/world.h"
#include "tutorial/tut_manager.h"
#include "tutorial/tutorial_pending.h"

namespace levels {

KUCHEH_COMPONENT(RepairButton);

void RepairButton::OnCreated() {
  if (auto* button = object().GetComponent<platform::Button>()) {
    button->pressed.Connect(*this, [this] { Press(); });
    button->released.Connect(*this, [this] { Release(); });
  }
}

void RepairButton::OnEnabled() {
  if (auto* ring = buttonFill.Get()) ring->SetFillAmount(0);
}

// Hidden mid-press (the worker walked off, a panel came up): the finger is off the button.
void RepairButton::OnDisabled() { Release(); }

void RepairButton::SetFill(float fill) {
  fill_ = fill;
  if (auto* ring = buttonFill.Get()) ring->SetFillAmount(fill);
  if (auto* bar = fillBarImage.Get()) {
    if (barWidth_ <= 0) barWidth_ = bar->size.x;  // its authored width is the full bar
    // Stretched from the bar's left end: the picture is centred on its object.
    bar->size.x = barWidth_ * fill;
    bar->object().transform().position.x = -barWidth_ * (1 - fill) / 2;
  }
}

void RepairButton::ShowBar(bool shown) {
  platform::Object* bar = fillBarParent.Get();
  if (!bar) return;
  if (shown) {
    RepairMan* man = repairMan.Get();
    if (platform::Object* place = man ? man->GetEngineFillBarPos() : nullptr) bar->SetWorldPosition(place->WorldPosition());
  }
  bar->SetActive(shown);
}

void RepairButton::Press() {
  isPressed = true;
  RepairMan* man = repairMan.Get();
  if (man && man->HasCorrectRepairItem()) {
    SetFill(0);
    ShowBar(true);
  }
  if (man) man->StartRepairing();
}

void RepairButton::Release() {
  const bool wasPressed = isPressed;
  isPressed = false;
  SetFill(0);
  ShowBar(false);
  if (!wasPressed) return;
  if (RepairMan* man = repairMan.Get()) man->StopRepairing();
}

void RepairButton::OnPhysicsStep() {
  if (!isPressed) return;
  RepairMan* man = repairMan.Get();
  if (!man) return;
  if (!man->HasCorrectRepairItem()) {
    man->ActivateErrorSprite();
    isPressed = false;
    return;
  }
  const float step = static_cast<float>(platform::Clock::kPhysicsStep);
  SetFill(fill_ + step * fillSpeed);
  man->ProcessRepairAction(step);
  if (fill_ < kFull) return;
  man->Repair();
  if (tutorial::IsTutorialPending(world())) {
    if (auto* tut = tutorial::TutManager::Instance()) tut->TutIsDone(myDialogueIndex);
  }
  SetFill(0);
  ShowBar(false);
  isPressed = false;
}

}  // namespace levels
