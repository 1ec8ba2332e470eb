#pragma once

// The shop's tabs, in the numbering its buttons and scripts use.

#include <cstdint>
#include <span>

#include "platform/field_codec.h"

namespace economy {

enum class CurrencyShopTab : int32_t { Coin = 0, Gem = 1, SpecialOffer = 2, Chest = 3, Free = 4 };

}  // namespace economy

namespace platform {
template <>
struct EnumNames<economy::CurrencyShopTab> {
  static std::span<const char* const> Get() {
    static constexpr const char* kNames[] = {"Coin", "Gem", "SpecialOffer", "Chest", "Free"};
    return kNames;
  }
};
}  // namespace platform
