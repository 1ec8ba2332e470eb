#pragma once

// The game's currencies, in the numbering the shop, the adverts and analytics all use.

#include <cstdint>

namespace economy {

// `Direct` is a pack granted outright rather than bought with coins or gems.
enum class CurrencyType : int32_t { Coin = 0, Gem = 1, Direct = 2 };

}  // namespace economy
