/*
 * Wipes the save through settings::DeleteAll; in a world without a store that only logs a line.
 */
#include "core/settings_clean.h"

#include "core/settings_access.h"
#include "platform/type_registry.h"

namespace core {

KUCHEH_COMPONENT(SettingsClean);

void SettingsClean::OnStarted() { settings::DeleteAll(); }

}  // namespace core
