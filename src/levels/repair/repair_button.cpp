/*
 * Turns a hold into a repair. Press starts the worker's repair, each physics step fills the bar
 * and drives the machine, and a full bar calls Repair; Release before that stops the work.
 */
#include "levels/repair/repair_button.h"

#include "platform/clock.h"
#include "platform/object.h"

namespace levels {

KUCHEH_COMPONENT(RepairButton);

// Hidden mid-press (the worker walked off, a panel came up): the finger is off the button.
void RepairButton::OnDisabled() { Release(); }

void RepairButton::ShowBarOverMachine(bool shown) {
  RepairMan* man = repairMan.Get();
  ShowBar(shown, shown && man ? man->GetEngineFillBarPos() : nullptr);
}

void RepairButton::Press() {
  isPressed = true;
  RepairMan* man = repairMan.Get();
  if (man && man->HasCorrectRepairItem()) {
    SetFill(0);
    ShowBarOverMachine(true);
  }
  if (man) man->StartRepairing();
}

void RepairButton::Release() {
  const bool wasPressed = isPressed;
  isPressed = false;
  SetFill(0);
  ShowBarOverMachine(false);
  // A finished repair or a wrong tool has already cleared isPressed, so lifting the finger
  // afterwards does not stop the repair a second time.
  if (!wasPressed) return;
  if (RepairMan* man = repairMan.Get()) man->StopRepairing();
}

void RepairButton::OnPhysicsStep() {
  if (!isPressed) return;
  RepairMan* man = repairMan.Get();
  if (!man) return;
  if (!man->HasCorrectRepairItem()) {
    man->ActivateErrorSprite();
    // Ends the press here, so the sign is not asked for again on the next step.
    isPressed = false;
    return;
  }
  const float step = static_cast<float>(platform::Clock::kPhysicsStep);
  SetFill(fill() + step * fillSpeed);
  man->ProcessRepairAction(step);
  if (fill() < kFull) return;
  man->Repair();
  TutorialStepDone();
  SetFill(0);
  ShowBarOverMachine(false);
  isPressed = false;
}

}  // namespace levels
