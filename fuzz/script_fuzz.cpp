// Test scripts: reading and checking every step.

#include "app/script.h"
#include "fuzz_support.h"

KUCHEH_FUZZ_QUIET_SETUP()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (auto json = fuzz::JsonInput(data, size)) {
    std::string error;
    (void)app::ParseScript(*json, &error);
    (void)json->Dump();
  }
  return 0;
}
