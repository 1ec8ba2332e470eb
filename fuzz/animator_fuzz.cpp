// Animator controllers: the content check and the reading of states, tracks and transitions.

#include "fuzz_support.h"
#include "platform/animation/animator_controller.h"
#include "platform/json.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  if (auto json = platform::Json::Parse(fuzz::Text(data, size), &error)) {
    (void)platform::CheckAnimatorController(*json, &error);
    (void)platform::ParseAnimatorController(*json, &error);
  }
  return 0;
}
