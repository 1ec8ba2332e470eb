// The answer of the "getUTC" cloud function: the result, then the time in it.

#include <string_view>

#include "fuzz_support.h"
#include "online/server_time.h"
#include "platform/json.h"
#include "platform/services/game_backend.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto json = platform::Json::Parse(text, &error);
  if (!json) return 0;
  auto result = platform::services::ReadCloudFunctionAnswer(*json, &error);
  if (!result) return 0;
  if (auto time = online::ServerTime::ReadCloudTime(*result)) (void)online::ServerTime::Format(*time);
  (void)platform::services::ReadLoginAnswer(*json, &error);
  return 0;
}
