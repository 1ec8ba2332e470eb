#include "levels/cleaning/clean_item.h"

#include "levels/cleaning/cleaner.h"
#include "platform/object.h"

std::span<const char* const> platform::EnumNames<levels::CleanItemType>::Get() {
  static const char* const names[] = {"glassClean", "mop"};
  return names;
}

namespace levels {

KUCHEH_COMPONENT(CleanItem);

// The tool's object is its picture on the rack: switched off while the worker holds it.
void CleanItem::Pick() {
  if (Cleaner* c = cleaner.Get()) c->SetCurrentCleanItem(this);
  object().SetActive(false);
}

void CleanItem::GiveBackCleanItem() { object().SetActive(true); }

bool CleanItem::OfferedInTutorial() const {
  const Cleaner* c = cleaner.Get();
  return !c || c->currentCleanTutType == type;
}

}  // namespace levels
