#pragma once

// The app store this build is made for, chosen when the game is configured
// (-DKUCHEH_TARGET_STORE=CafeBazaar or Myket). Store links and the rating page follow it.

#include <cstdint>

namespace core {

enum class TargetStore : int32_t { CafeBazaar = 0, Myket = 1 };

#if defined(KUCHEH_TARGET_STORE_MYKET)
inline constexpr TargetStore kTargetStore = TargetStore::Myket;
#else
inline constexpr TargetStore kTargetStore = TargetStore::CafeBazaar;
#endif

const char* TargetStoreName(TargetStore store);

}  // namespace core
