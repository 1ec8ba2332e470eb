/*
 * Runs package inspections as coroutines for two kinds of station. CanInteract notes the carried
 * package, and OnInteract checks its type. A match goes through BeginInspection, which freezes the
 * worker and sets inspecting_, and then Inspect, which waits, retypes the package or, at the
 * suspicious station, may pay it out instead. EndInspection must be reached on every path, since
 * it alone lets the worker move again. Packages are held through references and fetched again
 * after a wait, because they may be gone by then.
 */
#include "levels/item_checker.h"

#include "core/settings_access.h"
#include "platform/shown.h"
#include "tutorial/tutorial_pending.h"
#include "platform/object.h"
#include "platform/world.h"
#include "levels/station_voice.h"
#include "tutorial/tut_manager.h"

namespace levels {

KUCHEH_COMPONENT(UnknownItemChecker);
KUCHEH_COMPONENT(SuspiciousItemChecker);

// ---- What both stations share ----

void ItemChecker::OnStarted() {
  // A mover authored in the scene wins; otherwise the one on the player's object is used.
  if (!mover.Get() && player.Get()) mover = platform::ComponentRef<Mover>(player->object().GetComponent<Mover>());
  SetShown(fillBar, false);
  SetShown(orderItemDialogueBubble, false);
}

void ItemChecker::OnEnabled() {
  if (Player* p = player.Get()) delivered_ = p->OnItemDelivered.Connect(*this, [this] { DeactivateDialogueBubble(); });
}

void ItemChecker::OnDisabled() { delivered_.Disconnect(); }

void ItemChecker::DeactivateDialogueBubble() { SetShown(orderItemDialogueBubble, false); }

void ItemChecker::OnCancleInteraction() {
  if (auto* image = interactionButtonImage.Get(); image && !interactIcon.empty()) image->SetSprite(interactIcon);
}

void ItemChecker::ShowActionIcon() {
  if (auto* image = interactionButtonImage.Get(); image && !actionIcon.empty()) image->SetSprite(actionIcon);
}

GameItem* ItemChecker::NoteCarried() {
  Player* p = player.Get();
  // With empty hands this stores null, so an earlier package does not stay noted.
  playerCurrentItem = platform::ComponentRef<GameItem>(p ? p->GetCurrentItem() : nullptr);
  return playerCurrentItem.Get();
}

void ItemChecker::BeginInspection(GameItem& item, bool detach) {
  inspecting_ = true;
  if (Mover* m = mover.Get()) m->CanMove(false);
  Player* p = player.Get();
  if (p) p->PlayDialogue(dialogueType);
  SetShown(fillBar, true);
  if (p) p->GivePackage();
  if (detach) item.object().SetParent(nullptr);
}

platform::Routine ItemChecker::ShowUnderInspection(GameItem& item) {
  // The plain reference is not touched once the routine has waited; held is asked again instead,
  // as the package may have gone meanwhile.
  platform::ComponentRef<GameItem> held(&item);
  co_await platform::Wait(kHandOverSeconds);
  if (auto* sprite = itemSpriteRenderer.Get()) sprite->SetEnabled(true);
  if (GameItem* g = held.Get(); g && itemCheckPos.Get()) g->object().SetWorldPosition(itemCheckPos->WorldPosition());
  co_await platform::Wait(kInspectionSeconds);
}

int ItemChecker::DrawRetypeIndex() {
  const Items* catalogue = items.Get();
  const int count = catalogue ? static_cast<int>(catalogue->itemProperties.size()) : 0;
  // The upper bound is exclusive: a catalogue of 6 entries draws 0 to 3. Without a catalogue the
  // drawn number does not matter, because Retype returns before using it.
  return world().random().Range(0, count - 2);
}

void ItemChecker::Retype(GameItem& item, int index) {
  const Items* catalogue = items.Get();
  // An index outside the catalogue leaves the package's type, picture and pay as they were.
  if (!catalogue || index < 0 || index >= static_cast<int>(catalogue->itemProperties.size())) return;
  const ItemProperties& entry = catalogue->itemProperties[index];
  item.SetType(entry.type);
  item.SetIcon(entry.itemIcon);
  if (auto* bubble = orderItemSprite.Get()) bubble->SetSprite(entry.itemIcon);
  // Pay adds up rather than being replaced: a package worth 5 with a draw of 3 becomes worth 8.
  item.SetCoinAmount(item.CoinAmount() + entry.DrawCoins(world().random()));
}

void ItemChecker::EndInspection() {
  inspecting_ = false;
  if (Mover* m = mover.Get()) m->CanMove(true);
}

void ItemChecker::Say(const std::vector<std::string>& clips) {
  PlayStationClip(world().random(), soundSource.Get(), clips, dialogueChance, lastClip);
}

// ---- The unknown-package station ----

bool UnknownItemChecker::CanInteract() {
  GameItem* carried = NoteCarried();
  if (!carried) return false;
  if (!tutorial::IsTutorialPending(world())) {
    ShowActionIcon();
    return true;
  }
  // A pending tutorial narrows the offer to this station's own type. The accepted check itself
  // finishes step 6 and shows the next text, so asking has a side effect.
  if (carried->Type() != type) return false;
  if (auto* tut = tutorial::TutManager::Instance()) {
    tut->TutIsDone(6);
    tut->ShowNextText();
  }
  return true;
}

void UnknownItemChecker::OnInteract() {
  if (tutorial::IsTutorialPending(world())) {
    if (auto* tut = tutorial::TutManager::Instance()) tut->TutIsDone(6);
  }
  GameItem* carried = NoteCarried();
  // inspecting_ keeps a second use from starting another Inspect routine while one is still
  // running.
  if (!carried || inspecting_) return;
  if (carried->Type() != type) {
    ShowError();
    return;
  }
  BeginInspection(*carried, false);
  StartRoutine(Inspect(platform::ComponentRef<GameItem>(carried)));
}

platform::Routine UnknownItemChecker::Inspect(platform::ComponentRef<GameItem> held) {
  // A package that is already gone skips both waits, but the lines below still run.
  if (GameItem* item = held.Get()) co_await ShowUnderInspection(*item);
  GameItem* item = held.Get();
  // Comes before the null check so that a lost package still frees the worker.
  EndInspection();
  SetShown(fillBar, false);
  SetShown(orderItemDialogueBubble, true);
  if (!item) co_return;
  if (Player* p = player.Get()) p->SetupItem(item);
  // Disabling also puts the package back at firstPos, through GameItem::OnDisabled, after it was
  // moved to the inspection place.
  item->object().SetActive(false);
  const bool pending = tutorial::IsTutorialPending(world());
  // A pending tutorial gets catalogue entry 1 every time, which makes its next shelf predictable;
  // otherwise the entry is drawn.
  Retype(*item, pending ? 1 : DrawRetypeIndex());
  Say(myDialogues);
  if (pending) {
    if (auto* tut = tutorial::TutManager::Instance()) {
      tut->TutIsDone(myDialogueIndex);
      tut->ShowNextText();
    }
  }
}

// ---- The suspicious-package station ----

bool SuspiciousItemChecker::CanInteract() {
  if (!NoteCarried()) return false;
  // A setting that was never stored reads as 0 and keeps the station closed.
  if (core::settings::GetInt(kOpensAfterTutorialOf, 0) == 0) return false;
  ShowActionIcon();
  return true;
}

void SuspiciousItemChecker::OnInteract() {
  GameItem* carried = NoteCarried();
  if (!carried || inspecting_) return;
  if (carried->Type() != ItemType::suspicious) {
    ShowError();
    return;
  }
  BeginInspection(*carried, true);
  StartRoutine(Inspect(platform::ComponentRef<GameItem>(carried)));
}

platform::Routine SuspiciousItemChecker::Inspect(platform::ComponentRef<GameItem> held) {
  if (GameItem* item = held.Get()) co_await ShowUnderInspection(*item);
  SetShown(fillBar, false);
  SetShown(orderItemDialogueBubble, true);
  GameItem* item = held.Get();
  if (item) item->object().SetActive(false);
  if (!item) {
    EndInspection();
    co_return;
  }
  // Draws 0 or 1: 0 hands the package back retyped, 1 falls through to the danger outcome.
  if (world().random().Range(0, 2) == 0) {
    Retype(*item, DrawRetypeIndex());
    if (Player* p = player.Get()) p->SetupItem(item);
    EndInspection();
    Say(myDialoguesSafe);
    co_return;
  }
  // With no icons listed the bubble keeps its present picture, and no index is drawn from an empty
  // range.
  if (!dangerIcons.empty()) {
    const std::string& icon = dangerIcons[world().random().Range(0, static_cast<int>(dangerIcons.size()))];
    if (auto* bubble = orderItemSprite.Get()) bubble->SetSprite(icon);
  }
  Say(myDialoguesDanger);
  // The worker stays frozen and inspecting_ stays true through this wait, so the station cannot be
  // used again before the pay.
  co_await platform::Wait(kDangerPaySeconds);
  EndInspection();
  if (Player* p = player.Get()) {
    p->IncreaseCoins();
    p->CallForNewOrder();
  }
}

}  // namespace levels
