// The remote configuration file beside the save: used, or ignored with a reason.

#include "fuzz_support.h"
#include "platform/analytics/remote_config.h"

KUCHEH_FUZZ_QUIET_SETUP()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = fuzz::Folder() / "remote_config.json";
  fuzz::WriteFile(file, data, size);
  platform::analytics::RemoteConfig config({{"CServer", "default"}});
  std::string error;
  (void)config.Load(file, &error);
  (void)config.Get("CServer");
  return 0;
}
