#pragma once

// What a package is. The three numbered kinds are ordinary packages, each with its own shelf;
// `unknown` and `suspicious` ones go through a security station before they can be shelved.

#include <span>

#include "platform/field_codec.h"

namespace levels {

enum class ItemType { type1 = 0, type2 = 1, type3 = 2, unknown = 3, suspicious = 4, repair = 5, none = 6 };

}  // namespace levels

template <>
struct platform::EnumNames<levels::ItemType> {
  static std::span<const char* const> Get();
};
