#pragma once

// A tool hanging on the plant's rack. Walking onto it offers the pick-up button; picking it puts
// it in the worker's hand and leaves its hook empty (the tool's object is switched off, so its
// hook offers nothing) until the worker takes another tool and this one goes back.

#include <string>

#include "levels/interactable.h"
#include "levels/repair/repair_item_type.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"

namespace levels {

class RepairMan;

class RepairItem : public platform::Component, public IPickable {
 public:
  platform::ComponentRef<RepairMan> repairMan;
  RepairItemType type = RepairItemType::wrench;
  std::string generalAnimParameter;    // the worker's flag showing this tool in hand
  std::string repairingAnimParameter;  // the worker's flag for working with it
  std::string actionSprite;            // the repair button's icon while it is held

  void Pick() override;
  // While the tutorial is pending only the tool it asks for next is offered.
  bool OfferedInTutorial() const override;
  void GiveBackItem();

  RepairItemType Type() const { return type; }
  const std::string& GeneralAnimParameter() const { return generalAnimParameter; }
  const std::string& RepairingAnimParameter() const { return repairingAnimParameter; }
  const std::string& ActionSprite() const { return actionSprite; }

  static void Describe(platform::TypeBuilder<RepairItem>& t);
};

}  // namespace levels
