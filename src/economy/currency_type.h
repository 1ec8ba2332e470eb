#pragma once

// The game's currencies, in the numbering the shop, the adverts and analytics all use.

#include <cstdint>
#include <span>

#include "platform/field_codec.h"

namespace economy {

// `Direct` is a pack paid outright, through the app store, rather than with coins or gems.
enum class CurrencyType : int32_t { Coin = 0, Gem = 1, Direct = 2 };

}  // namespace economy

namespace platform {
template <>
struct EnumNames<economy::CurrencyType> {
  static std::span<const char* const> Get() {
    static constexpr const char* kNames[] = {"Coin", "Gem", "Direct"};
    return kNames;
  }
};
}  // namespace platform
