#pragma once

// The graphics drivers SDL loads keep what they allocate until the process ends (and are
// unloaded by then, so their leaks cannot even be named). Tests that open the window hold a
// `testsupport::WindowAllocationsNotLeaks` while it is open, so the sanitizer build's leak check
// does not report the drivers' allocations as the game's. gcc and clang announce the address
// sanitizer differently; both are covered.

#if defined(__SANITIZE_ADDRESS__)
#define KUCHEH_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KUCHEH_LEAK_CHECKED 1
#endif
#endif

#ifdef KUCHEH_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace testsupport {

#ifdef KUCHEH_LEAK_CHECKED
using WindowAllocationsNotLeaks = __lsan::ScopedDisabler;
#else
struct WindowAllocationsNotLeaks {};
#endif

}  // namespace testsupport
