#include "levels/repair/repair_item.h"

#include "levels/repair/repair_man.h"
#include "platform/object.h"

std::span<const char* const> platform::EnumNames<levels::RepairItemType>::Get() {
  static const char* const names[] = {"wrench", "screwdriver", "workGlove"};
  return names;
}

namespace levels {

// Described here, where the worker's repair behaviour the fields point at is complete.
void RepairItem::Describe(platform::TypeBuilder<RepairItem>& t) {
  t.Field("repairMan", &RepairItem::repairMan);
  // "type" names the component in scene data, so the tool's kind is authored as "itemType".
  t.Field("itemType", &RepairItem::type);
  t.Field("generalAnimParameter", &RepairItem::generalAnimParameter);
  t.Field("repairingAnimParameter", &RepairItem::repairingAnimParameter);
  t.AssetField("actionSprite", &RepairItem::actionSprite, {""});
  t.Operation("Pick", &RepairItem::Pick);
  t.Operation("GiveBackItem", &RepairItem::GiveBackItem);
}

KUCHEH_COMPONENT(RepairItem);

void RepairItem::Pick() {
  RepairMan* man = repairMan.Get();
  if (!man) return;
  man->SetCurrentRepairItem(this);
  object().SetActive(false);
}

bool RepairItem::OfferedInTutorial() const {
  const RepairMan* man = repairMan.Get();
  return man && man->currentRepairTutType == type;
}

void RepairItem::GiveBackItem() { object().SetActive(true); }

}  // namespace levels
