#include "levels/cleaning/clean_button.h"

#include "levels/cleaning/cleaner.h"
#include "platform/clock.h"
#include "platform/object.h"

namespace levels {

KUCHEH_COMPONENT(CleanButton);

// The button hidden mid-press (the place got clean, a panel came up) lets go of the worker.
void CleanButton::OnDisabled() {
  if (isPressed) Release();
}

void CleanButton::Press() {
  Cleaner* c = cleaner.Get();
  if (!c) return;
  isPressed = true;
  if (c->HasCorrectCleanItem()) {
    SetFill(0);
    ShowBar(true, c->GetDirtFillBarPos());
  }
  c->StartCleaning();
}

void CleanButton::Release() {
  isPressed = false;
  SetFill(0);
  ShowBar(false);
  if (Cleaner* c = cleaner.Get()) c->StopCleaning();
}

void CleanButton::OnPhysicsStep() {
  if (!isPressed) return;
  Cleaner* c = cleaner.Get();
  if (!c) return;
  if (!c->HasCorrectCleanItem()) {
    c->ActivateErrorSprite();
    isPressed = false;
    return;
  }
  SetFill(fill() + static_cast<float>(platform::Clock::kPhysicsStep) * fillSpeed);
  c->ReduceDirtAlpha();
  if (fill() < kFull) return;
  // Done: the press ends here, before cleaning hides this button.
  isPressed = false;
  SetFill(0);
  ShowBar(false);
  c->Clean();
  TutorialStepDone();
}

}  // namespace levels
