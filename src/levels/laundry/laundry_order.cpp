/*
 * Sets up a customer's order on the single garment object and hands that garment to the worker.
 * SelectAnItem drives it: it clears the previous order, picks a face and a look, opens the panel
 * for the number of treatments and calls AskFor once for each treatment. The order lives in two
 * places, the garment's list, which shrinks as machines work, and the icon slots' types, which
 * stay until the next order. Both are published as named states from OnCreated until OnDestroyed.
 */
#include "levels/laundry/laundry_order.h"

#include <algorithm>

#include "levels/laundry/order_sprite.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/world.h"
#include "tutorial/tut_manager.h"
#include "tutorial/tutorial_pending.h"

namespace levels {

KUCHEH_COMPONENT(LaundryOrder);

namespace {

const char* Name(LaundryActionType action) {
  const auto names = platform::EnumNames<LaundryActionType>::Get();
  const auto index = static_cast<size_t>(action);
  // A value outside the name table reads as "none" instead of indexing past its end.
  return index < names.size() ? names[index] : "none";
}

// The icon's renderer and its OrderSprite sit on the same object, so one reference reaches both.
OrderSprite* SlotOf(const platform::ComponentRef<platform::SpriteRenderer>& icon) {
  platform::SpriteRenderer* sprite = icon.Get();
  return sprite ? sprite->object().GetComponent<OrderSprite>() : nullptr;
}

}  // namespace

void LaundryOrder::OnCreated() {
  // The callbacks capture `this`, so each name registered here has to be unregistered in
  // OnDestroyed.
  world().states().Register("laundry.orders", [this] { return OrderState(true); }, this);
  world().states().Register("laundry.asked", [this] { return OrderState(false); }, this);
  world().states().Register("laundry.ticked", [this] {
    platform::Json ticked = platform::Json::MakeArray();
    for (const auto& icon : orderItemSprites) {
      OrderSprite* slot = SlotOf(icon);
      // Counts a slot only if it holds a treatment and its check mark is switched on.
      if (slot && slot->type != LaundryActionType::none && slot->checkMark.Get() && slot->checkMark->activeSelf()) {
        ticked.Push(platform::Json(Name(slot->type)));
      }
    }
    return ticked;
  }, this);
}

// Keep these names in step with OnCreated; a callback left behind would refer to a destroyed
// counter.
void LaundryOrder::OnDestroyed() {
  world().states().Unregister("laundry.orders", this);
  world().states().Unregister("laundry.asked", this);
  world().states().Unregister("laundry.ticked", this);
}

// The garment's treatments still to do, or the order panel's treatments in slot order.
platform::Json LaundryOrder::OrderState(bool onlyLeft) const {
  platform::Json list = platform::Json::MakeArray();
  if (onlyLeft) {
    if (const LaundryGameItem* garment = item.Get()) {
      for (LaundryActionType action : garment->laundryActionsTypes) list.Push(platform::Json(Name(action)));
    }
    return list;
  }
  // Slots keep their type after the work is done, so this list still includes finished treatments.
  for (const auto& icon : orderItemSprites) {
    const OrderSprite* slot = SlotOf(icon);
    if (slot && slot->type != LaundryActionType::none) list.Push(platform::Json(Name(slot->type)));
  }
  return list;
}

void LaundryOrder::OnStarted() {
  if (LaundryGameItem* garment = item.Get()) {
    // Found before the first SelectAnItem, which switches this renderer on.
    itemSprite = platform::ComponentRef<platform::SpriteRenderer>(garment->object().GetComponent<platform::SpriteRenderer>());
  }
  SelectAnItem();
}

int32_t LaundryOrder::MostTreatments() const {
  const LaundryActions* asset = actions.Get();
  const size_t treatments = asset ? asset->actionProperties.size() : 0;
  // The scarcest of the three sets the limit: three treatments and three panels but two icon slots
  // give 2. Without a catalogue the result is 0.
  return static_cast<int32_t>(std::min({treatments, dialoguePanels.size(), orderItemSprites.size()}));
}

void LaundryOrder::ClearOrderIcons() {
  for (const auto& icon : orderItemSprites) {
    // A slot without a treatment is hidden (a sprite without a picture would draw a plain box).
    if (platform::SpriteRenderer* sprite = icon.Get()) {
      sprite->SetSprite("");
      sprite->SetEnabled(false);
    }
    if (OrderSprite* slot = SlotOf(icon)) {
      slot->ToggleCheckMark(false);
      // Clearing the type also stops a machine's TickOrder from matching a slot left over from the
      // previous order.
      slot->type = LaundryActionType::none;
    }
  }
}

// Another face than the last one, when there are several.
void LaundryOrder::CallCustomer() {
  if (customers.empty()) return;
  // Stays -1 when no face is showing, and then every face may be drawn.
  int shown = -1;
  for (size_t i = 0; i < customers.size(); ++i) {
    if (platform::Object* c = customers[i].Get(); c && c->activeSelf()) shown = static_cast<int>(i);
  }
  const int count = static_cast<int>(customers.size());
  // Draws from one fewer than there are faces, then steps over the one showing. With four faces
  // and face 1 showing, the draws 0, 1 and 2 become faces 0, 2 and 3, each equally likely.
  int next = world().random().Range(0, count > 1 && shown >= 0 ? count - 1 : count);
  if (count > 1 && shown >= 0 && next >= shown) ++next;
  for (int i = 0; i < count; ++i) {
    if (platform::Object* c = customers[i].Get()) c->SetActive(i == next);
  }
}

void LaundryOrder::SelectAnItem() {
  LaundryGameItem* garment = item.Get();
  const LaundryActions* asset = actions.Get();
  if (!garment || !asset || asset->actionProperties.empty()) {
    platform::Log("LaundryOrder: " + Component::Describe() + " has no garment or no treatments; no customer comes");
    return;
  }
  // Has to come before the AskFor calls, which add each treatment's pay to this amount.
  garment->SetCoinAmount(0);
  if (auto* sprite = itemSprite.Get()) sprite->SetEnabled(true);
  // Empties the treatment list that AskFor appends to; without it the last customer's unfinished
  // treatments would carry over.
  garment->Reset();
  ClearOrderIcons();
  if (Player* p = player.Get()) p->SetAnimatorDirtyParameter(true);
  garment->SetShirtSprite(world().random().Range(0, 2));
  CallCustomer();

  const int32_t most = MostTreatments();
  // The flag keeps this message to once per counter, not once per customer.
  if (most < static_cast<int32_t>(asset->actionProperties.size()) && !toldShortOfSlots_) {
    toldShortOfSlots_ = true;
    platform::Log("LaundryOrder: " + Component::Describe() + " can show " + std::to_string(most) + " of the " +
                  std::to_string(asset->actionProperties.size()) + " treatments in one order");
  }
  if (most == 0) return;

  if (tutorial::IsTutorialPending(world())) {
    // The tutorial's single treatment goes through the same two steps as a drawn order.
    SelectDialogueBox(1);
    AskFor(asset->actionProperties.front(), 0);
    return;
  }
  // A copy, because the loop erases what it draws and the catalogue must stay whole for the next
  // customer.
  std::vector<LaundryActions::ActionProperties> left = asset->actionProperties;
  // The upper end is left out, hence the + 1: with `most` at 3 the count is 1, 2 or 3.
  const int32_t count = world().random().Range(1, most + 1);
  // Must precede AskFor, which places the icons by the `currentPositions` filled in here.
  SelectDialogueBox(count);
  for (int32_t i = 0; i < count; ++i) {
    const int drawn = world().random().Range(0, static_cast<int>(left.size()));
    AskFor(left[drawn], static_cast<size_t>(i));
    // Drawn once: an order never asks for the same treatment twice.
    left.erase(left.begin() + drawn);
  }
}

void LaundryOrder::AskFor(const LaundryActions::ActionProperties& action, size_t slot) {
  LaundryGameItem* garment = item.Get();
  if (!garment) return;
  // The garment gets the treatment even if the slot below has no icon to show it.
  garment->laundryActionsTypes.push_back(action.actionType);
  if (slot < orderItemSprites.size()) {
    if (platform::SpriteRenderer* icon = orderItemSprites[slot].Get()) {
      // Without a place in the panel the icon stays where it is but is still shown.
      if (slot < currentPositions.size() && currentPositions[slot].Get()) {
        icon->object().SetWorldPosition(currentPositions[slot]->WorldPosition());
      }
      icon->SetSprite(action.actionIcon);
      icon->SetEnabled(true);
    }
    if (OrderSprite* orderSlot = SlotOf(orderItemSprites[slot])) orderSlot->type = action.actionType;
  }
  garment->SetCoinAmount(garment->CoinAmount() + action.DrawCoins(world().random()));
}

void LaundryOrder::SelectDialogueBox(int32_t actionsAmount) {
  // The old panel and its places are dropped before the new one is checked, so a failed lookup
  // leaves no panel open and no stale positions.
  if (DialougePanel* shown = currentDialoguePanel.Get()) shown->object().SetActive(false);
  currentDialoguePanel = platform::ComponentRef<DialougePanel>();
  currentPositions.clear();
  // Panels are stored from one treatment upwards: an order of two uses dialoguePanels[1].
  const int32_t index = actionsAmount - 1;
  if (index < 0 || index >= static_cast<int32_t>(dialoguePanels.size()) || !dialoguePanels[index].Get()) {
    platform::Log("LaundryOrder: " + Component::Describe() + " has no panel for " + std::to_string(actionsAmount) +
                  " treatments");
    return;
  }
  currentDialoguePanel = dialoguePanels[index];
  currentDialoguePanel->object().SetActive(true);
  currentPositions = currentDialoguePanel->spriteOrderPositions;
}

void LaundryOrder::OnInteract() {
  Player* p = player.Get();
  if (!p) return;
  // Checked before SetupItem below, while the worker's hands are still empty; the step counts only
  // for an empty-handed worker.
  if (tutorial::IsTutorialPending(world()) && !p->HasItem()) {
    if (auto* tut = tutorial::TutManager::Instance()) tut->TutIsDone(myDialogueIndex);
  }
  LaundryGameItem* garment = item.Get();
  // An inactive garment is not on the counter and cannot be taken.
  if (garment && garment->object().activeSelf() && !p->HasItem()) p->SetupItem(garment);
  // Plays whether or not a garment was picked up.
  p->PlayDialogue(dialogueType);
}

}  // namespace levels
