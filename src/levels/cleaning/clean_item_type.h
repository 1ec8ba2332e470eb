#pragma once

// The two cleaning tools: the glass cleaner for windows, the mop for the floor.

#include <span>

#include "platform/field_codec.h"

namespace levels {

enum class CleanItemType { glassClean = 0, mop = 1 };

}  // namespace levels

template <>
struct platform::EnumNames<levels::CleanItemType> {
  static std::span<const char* const> Get();
};
