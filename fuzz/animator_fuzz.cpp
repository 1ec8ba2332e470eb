// Animator controllers: the content check and the reading of states, tracks and transitions.

#include "fuzz_support.h"
#include "platform/animation/animator_controller.h"

KUCHEH_FUZZ_QUIET_SETUP()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (auto json = fuzz::JsonInput(data, size)) {
    std::string error;
    (void)platform::CheckAnimatorController(*json, &error);
    (void)platform::ParseAnimatorController(*json, &error);
  }
  return 0;
}
