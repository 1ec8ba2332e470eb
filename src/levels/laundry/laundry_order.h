#pragma once

// The laundry's counter. Every customer leaves the one garment object with a short list of
// treatments, shown as icons in the speech panel sized for that many: one to all of the
// treatments the laundry does, never one twice, each paying its own draw into the garment.
// While the tutorial is pending the order is always the first treatment alone. The worker
// takes the garment with the use button when empty-handed.

#include <cstdint>
#include <vector>

#include "levels/laundry/dialouge_panel.h"
#include "levels/laundry/laundry_actions.h"
#include "levels/laundry/laundry_game_item.h"
#include "levels/order_counter.h"
#include "platform/object_ref.h"
#include "platform/render/sprite_renderer.h"
#include "platform/type_registry.h"

namespace levels {

class LaundryOrder : public OrderCounter {
 public:
  platform::ComponentRef<LaundryActions> actions;
  platform::ComponentRef<LaundryGameItem> item;
  std::vector<platform::ComponentRef<platform::SpriteRenderer>> orderItemSprites;
  std::vector<platform::ComponentRef<DialougePanel>> dialoguePanels;  // by number of treatments - 1
  platform::ComponentRef<DialougePanel> currentDialoguePanel;
  std::vector<platform::ObjectRef> currentPositions;
  platform::ComponentRef<platform::SpriteRenderer> itemSprite;
  // The inmates who come to the hatch: each customer is one of them (none: the hatch shows
  // whoever the scene put there).
  std::vector<platform::ObjectRef> customers;

  void SelectAnItem() override;
  void SelectDialogueBox(int32_t actionsAmount);

  void OnInteract() override;

  // How many treatments one order may ask for: all the laundry does, as far as the panels and
  // icon slots of the scene can show them.
  int32_t MostTreatments() const;

  void OnCreated() override;
  void OnDestroyed() override;
  void OnStarted() override;

  static void Describe(platform::TypeBuilder<LaundryOrder>& t) {
    t.Field("dialogueType", &LaundryOrder::dialogueType);
    t.Field("player", &LaundryOrder::player);
    t.Field("actions", &LaundryOrder::actions);
    t.Field("item", &LaundryOrder::item);
    t.Field("orderItemSprites", &LaundryOrder::orderItemSprites);
    t.Field("dialoguePanels", &LaundryOrder::dialoguePanels);
    t.Field("myDialogueIndex", &LaundryOrder::myDialogueIndex);
    t.Field("customers", &LaundryOrder::customers);
    t.Operation("SelectAnItem", &LaundryOrder::SelectAnItem);
    t.Operation("SelectDialogueBox", &LaundryOrder::SelectDialogueBox);
  }

 private:
  void ClearOrderIcons();
  void CallCustomer();
  // Asks for `action` in icon slot `slot` and adds its pay to the garment.
  void AskFor(const LaundryActions::ActionProperties& action, size_t slot);
  platform::Json OrderState(bool onlyLeft) const;
  bool toldShortOfSlots_ = false;
};

}  // namespace levels
