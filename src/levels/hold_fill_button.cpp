/*
 * Wires the button's press and release to the derived class's handlers, and draws the amount
 * passed to SetFill on both the ring and the bar.
 */
#include "levels/hold_fill_button.h"

#include "platform/object.h"
#include "platform/ui/button.h"
#include "platform/world.h"
#include "tutorial/tut_manager.h"
#include "tutorial/tutorial_pending.h"

namespace levels {

void HoldFillButton::OnCreated() {
  if (auto* button = object().GetComponent<platform::Button>()) {
    button->pressed.Connect(*this, [this] { Press(); });
    button->released.Connect(*this, [this] { Release(); });
  }
}

void HoldFillButton::OnEnabled() {
  if (auto* ring = buttonFill.Get()) ring->SetFillAmount(0);
}

void HoldFillButton::SetFill(float amount) {
  fill_ = amount;
  if (auto* ring = buttonFill.Get()) ring->SetFillAmount(amount);
  platform::SpriteRenderer* bar = fillBarImage.Get();
  if (!bar) return;
  // The full width has to be read before the first resize, because size.x holds the shortened
  // width afterwards; -1 marks it as not read yet.
  if (barWidth_ < 0) barWidth_ = bar->size.x;
  // Grows from the left end: the picture is centred on its object.
  bar->size.x = barWidth_ * amount;
  // With a full width of 2 and an amount of 0.25 the bar is 0.5 wide and centred at -0.75, so its
  // left end stays at -1.
  bar->object().transform().position.x = -barWidth_ * (1 - amount) / 2;
}

void HoldFillButton::ShowBar(bool shown, const platform::Object* place) {
  platform::Object* bar = fillBarParent.Get();
  if (!bar) return;
  if (shown && place) bar->SetWorldPosition(place->WorldPosition());
  bar->SetActive(shown);
}

void HoldFillButton::TutorialStepDone() {
  if (!tutorial::IsTutorialPending(world())) return;
  if (auto* tut = tutorial::TutManager::Instance()) tut->TutIsDone(myDialogueIndex);
}

}  // namespace levels
