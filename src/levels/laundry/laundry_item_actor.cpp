/*
 * Takes the carried garment from the worker, works it for a fixed time and hands it back with this
 * machine's treatment struck off. CanInteract decides whether the garment is accepted, OnInteract
 * holds the worker and starts the Treat routine, and Treat does the rest, calling TickOrder and,
 * after the last treatment, Label. `working_` spans the routine, and `canSelectNewItem` carries
 * into it whether the garment needed this machine.
 */
#include "levels/laundry/laundry_item_actor.h"

#include "platform/log.h"
#include "platform/object.h"
#include "platform/shown.h"
#include "platform/world.h"
#include "tutorial/tut_manager.h"
#include "tutorial/tutorial_pending.h"

namespace levels {

KUCHEH_COMPONENT(LaundryItemActor);

void LaundryItemActor::OnStarted() {
  // A mover set in the scene wins; otherwise the one on the player's object is used.
  if (!mover.Get() && player.Get()) mover = platform::ComponentRef<Mover>(player->object().GetComponent<Mover>());
  mySprite = platform::ComponentRef<platform::SpriteRenderer>(object().GetComponent<platform::SpriteRenderer>());
  // The label icon is drawn by the bubble's first child, not by the bubble object itself.
  if (platform::Object* bubble = itemDialogueBubble.Get(); bubble && !bubble->children().empty()) {
    itemBubbleSprite = platform::ComponentRef<platform::SpriteRenderer>(
        bubble->children().front()->GetComponent<platform::SpriteRenderer>());
  }
  SetShown(fillBar, false);
}

LaundryGameItem* LaundryItemActor::NoteCarried() {
  Player* p = player.Get();
  // The cast yields null when the worker carries some other kind of package, so callers treat that
  // like empty hands.
  playerCurrentItem = platform::ComponentRef<LaundryGameItem>(p ? dynamic_cast<LaundryGameItem*>(p->GetCurrentItem()) : nullptr);
  return playerCurrentItem.Get();
}

// More than a query: it refreshes `playerCurrentItem`, may move the tutorial text on and puts this
// machine's icon on the button, which OnCancleInteraction swaps back.
bool LaundryItemActor::CanInteract() {
  LaundryGameItem* garment = NoteCarried();
  // An empty list means that nothing is left to do, as on a garment that has been labelled.
  if (!garment || garment->laundryActionsTypes.empty()) return false;
  if (tutorial::IsTutorialPending(world())) {
    if (!garment->Needs(actionType)) return false;
    if (auto* tut = tutorial::TutManager::Instance()) tut->ShowNextText();
  }
  if (auto* image = interactionButtonImage.Get(); image && !actionIcon.empty()) image->SetSprite(actionIcon);
  return true;
}

void LaundryItemActor::OnCancleInteraction() {
  if (auto* image = interactionButtonImage.Get(); image && !interactIcon.empty()) image->SetSprite(interactIcon);
}

void LaundryItemActor::OnInteract() {
  if (tutorial::IsTutorialPending(world())) {
    if (auto* tut = tutorial::TutManager::Instance()) tut->TutIsDone(myDialogueIndex);
  }
  LaundryGameItem* garment = NoteCarried();
  if (!garment || working_) return;
  if (Mover* m = mover.Get()) m->CanMove(false);
  // Must be asked before Treat removes the treatment from the list, after which the answer would
  // be false.
  canSelectNewItem = garment->Needs(actionType);
  working_ = true;
  StartRoutine(Treat(platform::ComponentRef<LaundryGameItem>(garment)));
  if (Player* p = player.Get()) p->PlayDialogue(dialogueType);
}

// The garment is held as a reference and looked up again after the wait, so each use copes with it
// being null by then.
platform::Routine LaundryItemActor::Treat(platform::ComponentRef<LaundryGameItem> held) {
  if (auto* sound = soundSource.Get()) sound->Play();
  SetShown(fillBar, true);
  if (!workSprite.empty()) {
    if (auto* sprite = mySprite.Get()) sprite->SetSprite(workSprite);
  }
  if (Player* p = player.Get()) p->GivePackage();
  if (auto* sprite = itemSpriteRenderer.Get()) sprite->SetEnabled(true);
  // The garment lies in the machine at the place's size (it is set back to its own size for the
  // next customer).
  if (LaundryGameItem* g = held.Get(); g && itemCheckPos.Get()) {
    g->object().SetWorldPosition(itemCheckPos->WorldPosition());
    g->object().transform().scale = itemCheckPos->transform().scale;
  }

  co_await platform::Wait(kTreatmentSeconds);

  if (auto* sound = soundSource.Get()) sound->Stop();
  SetShown(fillBar, false);
  LaundryGameItem* garment = held.Get();
  Player* p = player.Get();
  if (p && garment) p->SetupItem(garment);
  // Does nothing when the garment did not need this treatment.
  if (garment) garment->Remove(actionType);
  TickOrder();
  if (!workSprite.empty()) {
    if (auto* sprite = mySprite.Get()) sprite->SetSprite(idleSprite);
  }
  // For a garment needing sew and wash, the wash machine leaves sew on the list and skips this;
  // the sewing machine then empties the list and labels it.
  if (garment && garment->laundryActionsTypes.empty() && canSelectNewItem) {
    if (p) p->SetAnimatorDirtyParameter(false);
    Label(*garment);
    canSelectNewItem = false;
  }
  // The machine is free again before the worker is: the worker is held for 1.0 + 0.25 seconds in
  // all.
  working_ = false;
  // The worker stands a moment longer, then goes on with the garment.
  After(kReleaseSeconds, [this] {
    if (Mover* m = mover.Get()) m->CanMove(true);
  });
  if (tutorial::IsTutorialPending(world())) {
    if (auto* tut = tutorial::TutManager::Instance()) tut->ShowNextText();
  }
}

void LaundryItemActor::TickOrder() {
  for (const auto& ref : allOrderSprites) {
    if (OrderSprite* slot = ref.Get(); slot && slot->type == actionType) slot->ToggleCheckMark(true);
  }
}

void LaundryItemActor::Label(LaundryGameItem& garment) {
  const Items* labels = actorItems.Get();
  if (!labels || labels->itemProperties.empty()) {
    platform::Log("LaundryItemActor: " + Component::Describe() + " has no labels; the garment has no shelf");
    return;
  }
  const int count = static_cast<int>(labels->itemProperties.size());
  // Range leaves out its upper end, so three labels give an index from 0 to 2.
  const int index = tutorial::IsTutorialPending(world()) ? 0 : world().random().Range(0, count);
  const ItemProperties& entry = labels->itemProperties[index];
  garment.SetType(entry.type);
  SetShown(itemDialogueBubble, true);
  if (auto* icon = itemBubbleSprite.Get()) icon->SetSprite(entry.itemIcon);
  // Adds to the pay the treatments already brought: 30 so far and a draw of 12 make 42.
  garment.SetCoinAmount(garment.CoinAmount() + entry.DrawCoins(world().random()));
}

}  // namespace levels
