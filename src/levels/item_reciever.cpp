/*
 * Serves the worker's use button in two stages: CanInteract tints the label on approach and may
 * already move the tutorial on, then OnInteract settles the package and calls for the next order.
 * Each stage asks the player afresh for the package. The tint lasts until the hand-over or the
 * worker's leaving clears it.
 */
#include "levels/item_reciever.h"

#include "tutorial/tutorial_pending.h"
#include "platform/world.h"
#include "tutorial/tut_manager.h"

namespace levels {

KUCHEH_COMPONENT(ItemReciever);

namespace {

void Continue(int32_t step) {
  if (auto* tut = tutorial::TutManager::Instance()) {
    tut->TutIsDone(step);
    tut->ShowNextText();
  }
}

}  // namespace

void ItemReciever::Tint(platform::Color colour) {
  if (auto* label = labelWindow.Get()) label->SetColor(colour);
}

bool ItemReciever::CanInteract() {
  Player* p = player.Get();
  playerCurrentItem = platform::ComponentRef<GameItem>(p ? p->GetCurrentItem() : nullptr);
  GameItem* carried = playerCurrentItem.Get();
  if (!carried) return false;
  const bool matches = carried->Type() == recieveItemType;
  if (tutorial::IsTutorialPending(world())) {
    // Returns before the tint, so a refused package leaves the label's colour alone.
    if (!matches) return false;
    // The approach uses the second index: by default type2 passes step 8 here and 4 at the
    // hand-over.
    if (carried->Type() == ItemType::type2) Continue(mySecondDialogueIndex);
    if (carried->Type() == ItemType::type3) Continue(3);
  }
  Tint(matches ? kRightTint : kWrongTint);
  return true;
}

void ItemReciever::OnInteract() {
  Player* p = player.Get();
  GameItem* carried = p ? p->GetCurrentItem() : nullptr;
  if (!carried) return;
  if (carried->Type() == recieveItemType) {
    if (tutorial::IsTutorialPending(world())) {
      if (carried->Type() == ItemType::type3) Continue(4);
      if (carried->Type() == ItemType::type2) Continue(myDialogueIndex);
    }
    p->IncreaseCoins();
  } else {
    error_.Show(*this, errorSprite);
  }
  p->PlayDialogue(dialogueType);
  p->GivePackage();
  p->CallForNewOrder();
  Tint(kPlainTint);
}

void ItemReciever::OnCancleInteraction() { Tint(kPlainTint); }

// Must list the steps the two methods above pass to Continue, approach first; other kinds pass
// none.
std::vector<int32_t> ItemReciever::TutorialSteps() const {
  if (recieveItemType == ItemType::type2) return {mySecondDialogueIndex, myDialogueIndex};
  if (recieveItemType == ItemType::type3) return {3, 4};
  return {};
}

}  // namespace levels
