/*
 * Resets the garment, dresses it and keeps its list of open treatments. The counter calls Reset
 * and then fills the list, and the machines query it with Needs and shorten it with Remove.
 */
#include "levels/laundry/laundry_game_item.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/log.h"
#include "platform/object.h"

namespace levels {

KUCHEH_COMPONENT(LaundryGameItem);

// Leaves the coin amount alone; LaundryOrder::SelectAnItem zeroes that itself.
void LaundryGameItem::Reset() {
  object().transform().scale = {1, 1, 1};
  if (platform::Object* cloud = dialogueCloud.Get()) cloud->SetActive(false);
  object().SetActive(true);
  SetType(ItemType::none);
  laundryActionsTypes.clear();
}

void LaundryGameItem::SetShirtSprite(int shirtNumber) {
  if (shirtNumber < 0 || shirtNumber >= static_cast<int>(shirtSprites.size())) {
    platform::Log("LaundryGameItem: " + Component::Describe() + " has no look " + std::to_string(shirtNumber));
  } else if (auto* sprite = spriteRenderer.Get()) {
    sprite->SetSprite(shirtSprites[shirtNumber]);
  }
  // Runs for a rejected number too, and any number but 1 clears the flag.
  if (auto* animator = playerAnimator.Get()) animator->SetBool("Shirt2", shirtNumber == 1);
}

bool LaundryGameItem::Needs(LaundryActionType action) const {
  return std::find(laundryActionsTypes.begin(), laundryActionsTypes.end(), action) != laundryActionsTypes.end();
}

bool LaundryGameItem::Remove(LaundryActionType action) {
  auto at = std::find(laundryActionsTypes.begin(), laundryActionsTypes.end(), action);
  if (at == laundryActionsTypes.end()) return false;
  // Erases the first match only, so a treatment listed twice would still be needed once.
  laundryActionsTypes.erase(at);
  return true;
}

}  // namespace levels
