// Test scripts: reading and checking every step.

#include "app/script.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  if (auto json = platform::Json::Parse(fuzz::Text(data, size), &error)) {
    (void)app::ParseScript(*json, &error);
    (void)json->Dump();
  }
  return 0;
}
