#include "levels/cleaning/clean_button.h"

#include "levels/cleaning/cleaner.h"
#include "platform/clock.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "platform/world.h"
#include "tutorial/tut_manager.h"
#include "tutorial/tutorial_pending.h"

namespace levels {

KUCHEH_COMPONENT(CleanButton);

void CleanButton::OnCreated() {
  if (auto* button = object().GetComponent<platform::Button>()) {
    button->pressed.Connect(*this, [this] { Press(); });
    button->released.Connect(*this, [this] { Release(); });
  }
}

void CleanButton::OnEnabled() {
  if (auto* ring = buttonFill.Get()) ring->SetFillAmount(0);
}

// The button hidden mid-press (the place got clean, a panel came up) lets go of the worker.
void CleanButton::OnDisabled() {
  if (isPressed) Release();
}

void CleanButton::SetFill(float amount) {
  fill_ = amount;
  if (auto* ring = buttonFill.Get()) ring->SetFillAmount(amount);
  platform::SpriteRenderer* bar = fillBarImage.Get();
  if (!bar) return;
  if (barFillWidth_ < 0) barFillWidth_ = bar->size.x;
  // Grows from the left end: the picture is centred on its object.
  bar->size.x = barFillWidth_ * amount;
  bar->object().transform().position.x = -barFillWidth_ * (1 - amount) / 2;
}

void CleanButton::ShowBar(bool shown) {
  if (platform::Object* bar = fillBarParent.Get()) bar->SetActive(shown);
}

void CleanButton::Press() {
  Cleaner* c = cleaner.Get();
  if (!c) return;
  isPressed = true;
  if (c->HasCorrectCleanItem()) {
    platform::Object* bar = fillBarParent.Get();
    if (platform::Object* at = c->GetDirtFillBarPos(); bar && at) bar->SetWorldPosition(at->WorldPosition());
    SetFill(0);
    ShowBar(true);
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
  SetFill(fill_ + static_cast<float>(platform::Clock::kPhysicsStep) * fillSpeed);
  c->ReduceDirtAlpha();
  if (fill_ < kDoneFill) return;
  // Done: the press ends here, before cleaning hides this button.
  isPressed = false;
  SetFill(0);
  ShowBar(false);
  c->Clean();
  if (tutorial::IsTutorialPending(world())) {
    if (auto* tut = tutorial::TutManager::Instance()) tut->TutIsDone(myDialogueIndex);
  }
}

}  // namespace levels
