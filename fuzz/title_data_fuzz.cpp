// The backend's title data answer, read as the connection reads it: the map, the price factor
// and the gift switches.

#include <string>

#include "fuzz_support.h"
#include "online/server_system.h"
#include "platform/json.h"
#include "platform/services/game_backend.h"

KUCHEH_FUZZ_QUIET_SETUP()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto json = fuzz::JsonInput(data, size);
  if (!json) return 0;
  std::string error;
  auto titleData = platform::services::ReadTitleDataAnswer(*json, &error);
  if (!titleData) return 0;
  if (auto it = titleData->find("DiscountPrice"); it != titleData->end()) {
    if (auto factor = online::ServerSystem::ReadDiscount(it->second); factor && (*factor <= 0 || *factor > 1)) __builtin_trap();
  }
  (void)online::ServerSystem::ReadGifts(*titleData);
  return 0;
}
