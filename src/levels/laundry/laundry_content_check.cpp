// The content check of the laundry: a counter's treatments must fit its speech panels and icon
// slots, every treatment needs a machine that does it and every delivery label a cart that
// takes it. Otherwise a customer could ask for what the scene cannot show, or leave a garment
// that can never be finished or delivered. While the tutorial is pending every garment gets
// the labels' first entry, which must be of the second kind: only that kind's shelf moves a
// tutorial on by steps the scene chooses (the third kind's names steps 3 and 4 of the package
// levels, the first kind's none), so another kind would leave the tutorial waiting for ever.

#include <set>

#include "levels/item_reciever.h"
#include "levels/laundry/laundry_item_actor.h"
#include "levels/laundry/laundry_order.h"
#include "levels/laundry/order_sprite.h"
#include "platform/content_check.h"
#include "platform/object.h"
#include "tutorial/tut_manager.h"

namespace levels {
namespace {

std::string ActionName(LaundryActionType action) {
  return platform::EnumNames<LaundryActionType>::Get()[static_cast<size_t>(action)];
}

void CheckCounter(platform::ContentCheck& check, const std::string& where, const LaundryOrder& counter,
                  const std::vector<LaundryItemActor*>& machines, const std::vector<ItemReciever*>& carts,
                  bool hasTutorial) {
  const LaundryActions* actions = counter.actions.Get();
  if (!actions || actions->actionProperties.empty()) {
    check.Problem(where + Place(counter) + ": actions names no treatments");
    return;
  }
  const size_t treatments = actions->actionProperties.size();
  if (counter.dialoguePanels.size() < treatments) {
    check.Problem(where + Place(counter) + ": " + std::to_string(counter.dialoguePanels.size()) +
                  " speech panels for orders of up to " + std::to_string(treatments) + " treatments");
  }
  for (size_t i = 0; i < counter.dialoguePanels.size(); ++i) {
    const DialougePanel* panel = counter.dialoguePanels[i].Get();
    if (!panel) {
      check.Problem(where + Place(counter) + ": dialoguePanels[" + std::to_string(i) + "] is no speech panel");
    } else if (panel->spriteOrderPositions.size() < i + 1) {
      check.Problem(where + Place(*panel) + ": the panel for " + std::to_string(i + 1) + " treatments has " +
                    std::to_string(panel->spriteOrderPositions.size()) + " icon places");
    }
  }
  if (counter.orderItemSprites.size() < treatments) {
    check.Problem(where + Place(counter) + ": " + std::to_string(counter.orderItemSprites.size()) +
                  " icon slots for orders of up to " + std::to_string(treatments) + " treatments");
  }
  for (size_t i = 0; i < counter.orderItemSprites.size(); ++i) {
    const platform::SpriteRenderer* icon = counter.orderItemSprites[i].Get();
    if (!icon || !icon->object().GetComponent<OrderSprite>()) {
      check.Problem(where + Place(counter) + ": orderItemSprites[" + std::to_string(i) + "] is no icon slot (OrderSprite)");
    }
  }
  std::set<LaundryActionType> done;
  for (const LaundryItemActor* machine : machines) done.insert(machine->actionType);
  for (const auto& treatment : actions->actionProperties) {
    if (!done.count(treatment.actionType)) {
      check.Problem(where + Place(*actions) + ": no machine does the treatment " + ActionName(treatment.actionType));
    }
  }
  std::set<ItemType> taken;
  for (const ItemReciever* cart : carts) taken.insert(cart->recieveItemType);
  for (const LaundryItemActor* machine : machines) {
    const Items* labels = machine->actorItems.Get();
    if (!labels || labels->itemProperties.empty()) {
      check.Problem(where + Place(*machine) + ": actorItems names no delivery labels");
      continue;
    }
    if (hasTutorial && labels->itemProperties.front().type != ItemType::type2) {
      check.Problem(where + Place(*machine) + ": the tutorial's label (the first of actorItems) is not of the kind "
                    "type2, the only kind whose cart moves the tutorial on");
    }
    for (const ItemProperties& label : labels->itemProperties) {
      if (!taken.count(label.type)) {
        check.Problem(where + Place(*machine) + ": no cart takes the label " +
                      platform::EnumNames<ItemType>::Get()[static_cast<size_t>(label.type)]);
      }
    }
  }
}

void CheckLaundries(platform::ContentCheck& check) {
  check.ForScenesHolding<LaundryOrder>([&](const std::filesystem::path& file, const std::vector<platform::Object*>& roots) {
    const auto machines = platform::ComponentsBelow<LaundryItemActor>(roots);
    const auto carts = platform::ComponentsBelow<ItemReciever>(roots);
    const bool hasTutorial = !platform::ComponentsBelow<tutorial::TutManager>(roots).empty();
    for (const LaundryOrder* counter : platform::ComponentsBelow<LaundryOrder>(roots)) {
      CheckCounter(check, file.string() + ": ", *counter, machines, carts, hasTutorial);
    }
  });
}

}  // namespace
}  // namespace levels

// After the scenes themselves: a scene that does not build is reported there.
KUCHEH_CONTENT_KIND(LaundryCounters, 951, {}, levels::CheckLaundries);
