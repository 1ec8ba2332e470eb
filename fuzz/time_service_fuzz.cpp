// The time service's body: a number of milliseconds, or nothing.

#include <string_view>

#include "fuzz_support.h"
#include "online/server_time.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  if (auto time = online::ServerTime::ReadTimeServiceBody(body)) {
    // Every time read can be written as a date of years 1 to 9999.
    if (online::ServerTime::Format(*time).size() != 19) __builtin_trap();
  }
  return 0;
}
