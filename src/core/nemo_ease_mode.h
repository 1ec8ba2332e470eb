#pragma once

// The easing curves a camera flight can follow between its key points. Scenes may name them
// ("CubicIn") or give their number.

#include <span>

#include "platform/field_codec.h"

namespace core {

enum class NemoEaseMode { Linear = 0, CubicIn = 1, CubicOut = 2, CubicInOut = 3 };

}  // namespace core

template <>
struct platform::EnumNames<core::NemoEaseMode> {
  static std::span<const char* const> Get() {
    static constexpr const char* kNames[] = {"Linear", "CubicIn", "CubicOut", "CubicInOut"};
    return kNames;
  }
};
