/*
 * Keeps one package object and refills it for each order. SelectAnItem runs at the start and,
 * through OrderCounter, after each delivery; it chooses a catalogue entry, and Setup copies that
 * entry into the package and the bubble. OnInteract then hands the same package to the player.
 * While the tutorial is pending, currentTutItemIndex says which tutorial entry comes next.
 */
#include "levels/order.h"

#include <algorithm>

#include "tutorial/tutorial_pending.h"
#include "levels/weighted_draw.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/world.h"
#include "tutorial/tut_manager.h"

namespace levels {

KUCHEH_COMPONENT(Order);

void Order::OnCreated() {
  world().states().Register("level.order", [this] {
    GameItem* package = item.Get();
    // An empty value is reported while the package is hidden or in the worker's hands, so scripts
    // see an order only while it waits on the counter.
    if (!package || !package->object().activeSelf() || (player.Get() && player->GetCurrentItem() == package)) {
      return platform::Json();
    }
    const auto names = platform::EnumNames<ItemType>::Get();
    return platform::Json(names[static_cast<size_t>(package->Type())]);
  }, this);
}

void Order::OnDestroyed() { world().states().Unregister("level.order", this); }

void Order::OnStarted() { SelectAnItem(); }

void Order::SelectAnItem() {
  if (tutorial::IsTutorialPending(world())) {
    SetupTutItem(currentTutItemIndex);
    return;
  }
  GameItem* package = item.Get();
  const Items* catalogue = items.Get();
  if (!package || !catalogue || catalogue->itemProperties.empty()) {
    platform::Log("Order: " + Component::Describe() + " has no package or an empty catalogue; no order is drawn");
    return;
  }
  package->SetCoinAmount(0);
  // One weight for each entry, in catalogue order, so the index drawn from the weights is also the
  // entry's index.
  std::vector<int32_t> weights;
  for (const ItemProperties& entry : catalogue->itemProperties) weights.push_back(entry.spawnRate);
  SetupItem(GetRandomWeightIndex(weights, world().random()));
}

// The pay is added to the amount the package already has, which is why SelectAnItem zeroes it
// before a weighted draw: 5 left from the last order and a new pay of 7 would otherwise make 12.
void Order::Setup(const ItemProperties& entry) {
  GameItem* package = item.Get();
  if (!package) return;
  package->object().SetActive(true);
  package->ShowSprite(true);
  package->SetIcon(entry.itemIcon);
  package->SetType(entry.type);
  package->SetCoinAmount(package->CoinAmount() + entry.DrawCoins(world().random()));
  if (auto* bubble = orderItemSprite.Get()) bubble->SetSprite(entry.itemIcon);
}

void Order::SetupItem(int32_t index) {
  const Items* catalogue = items.Get();
  if (!catalogue || index < 0 || index >= static_cast<int32_t>(catalogue->itemProperties.size())) return;
  Setup(catalogue->itemProperties[index]);
  ++currentTutItemIndex;
}

// A tutorial that asks for more packages than it lists gets its last one again, rather than
// none (which would leave the worker with nothing to carry and the tutorial stuck).
void Order::SetupTutItem(int32_t index) {
  const Items* catalogue = tutItems.Get();
  if (!catalogue || catalogue->itemProperties.empty()) {
    platform::Log("Order: " + Component::Describe() + " has no tutorial packages");
    return;
  }
  // In a list of 3, last is 2: index 5 is brought down to 2 and index -1 up to 0.
  const int32_t last = static_cast<int32_t>(catalogue->itemProperties.size()) - 1;
  Setup(catalogue->itemProperties[std::clamp(index, 0, last)]);
}

void Order::OnInteract() {
  Player* p = player.Get();
  if (!p) return;
  // HasItem is asked before the package is handed over, so the step counts only for a worker who
  // came empty-handed. The raised index takes effect at the next SelectAnItem.
  if (tutorial::IsTutorialPending(world()) && !p->HasItem()) {
    if (auto* tut = tutorial::TutManager::Instance()) tut->TutIsDone(myDialogueIndex);
    ++currentTutItemIndex;
  }
  GameItem* package = item.Get();
  if (package && package->object().activeSelf()) p->SetupItem(package);
  p->PlayDialogue(dialogueType);
}

}  // namespace levels
