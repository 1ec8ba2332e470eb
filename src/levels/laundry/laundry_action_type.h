#pragma once

// A treatment a garment of the laundry may need.

#include <span>

#include "platform/field_codec.h"

namespace levels {

enum class LaundryActionType { sew = 0, dryClean = 1, wash = 2, none = 3 };

}  // namespace levels

template <>
struct platform::EnumNames<levels::LaundryActionType> {
  static std::span<const char* const> Get();
};
