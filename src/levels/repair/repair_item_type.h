#pragma once

// The tools of the water plant's repair level; each machine needs one of them.

#include <span>

#include "platform/field_codec.h"

namespace levels {

enum class RepairItemType { wrench = 0, screwdriver = 1, workGlove = 2 };

}  // namespace levels

template <>
struct platform::EnumNames<levels::RepairItemType> {
  static std::span<const char* const> Get();
};
