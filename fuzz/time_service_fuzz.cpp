// The time service's body: a number of milliseconds, or nothing.

#include "fuzz_support.h"
#include "online/server_time.h"

KUCHEH_FUZZ_QUIET_SETUP()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (auto time = online::ServerTime::ReadTimeServiceBody(fuzz::Text(data, size))) {
    // Every time read can be written as a date of years 1 to 9999.
    if (online::ServerTime::Format(*time).size() != 19) __builtin_trap();
  }
  return 0;
}
