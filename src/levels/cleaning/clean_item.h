#pragma once

// A cleaning tool on its rack (the mop, the glass cleaner). Picked up with the pick-up button,
// it goes into the worker's hands and leaves the rack empty; picking the other tool brings it
// back. While the tutorial is pending only the tool the tutorial asks for is offered.

#include <string>

#include "levels/cleaning/clean_item_type.h"
#include "levels/interactable.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"

namespace levels {

class Cleaner;

class CleanItem : public platform::Component, public IPickable {
 public:
  platform::ComponentRef<Cleaner> cleaner;
  CleanItemType type = CleanItemType::mop;
  std::string generalAnimParameter;   // the worker's animator flag: the tool is in hand
  std::string cleaningAnimParameter;  // the worker's animator flag: working with it
  std::string actionSprite;           // the clean button's icon while it is in hand

  void Pick() override;
  bool OfferedInTutorial() const override;
  void GiveBackCleanItem();

  CleanItemType Type() const { return type; }
  const std::string& GeneralAnimParameter() const { return generalAnimParameter; }
  const std::string& CleaningAnimParameter() const { return cleaningAnimParameter; }
  const std::string& ActionSprite() const { return actionSprite; }

  static void Describe(platform::TypeBuilder<CleanItem>& t) {
    t.Field("cleaner", &CleanItem::cleaner);
    // Scene data names a component's kind with "type", so the tool's kind is authored as "itemType".
    t.Field("itemType", &CleanItem::type);
    t.Field("generalAnimParameter", &CleanItem::generalAnimParameter);
    t.Field("cleaningAnimParameter", &CleanItem::cleaningAnimParameter);
    t.AssetField("actionSprite", &CleanItem::actionSprite, {""});
    t.Operation("Pick", &CleanItem::Pick);
    t.Operation("GiveBackCleanItem", &CleanItem::GiveBackCleanItem);
  }
};

}  // namespace levels
