// The answer of the "getUTC" cloud function: the result, then the time in it.

#include <string>

#include "fuzz_support.h"
#include "online/server_time.h"
#include "platform/json.h"
#include "platform/services/game_backend.h"

KUCHEH_FUZZ_QUIET_SETUP()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto json = fuzz::JsonInput(data, size);
  if (!json) return 0;
  std::string error;
  auto result = platform::services::ReadCloudFunctionAnswer(*json, &error);
  if (!result) return 0;
  if (auto time = online::ServerTime::ReadCloudTime(*result)) (void)online::ServerTime::Format(*time);
  (void)platform::services::ReadLoginAnswer(*json, &error);
  return 0;
}
