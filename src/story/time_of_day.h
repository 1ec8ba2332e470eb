#pragma once

// The time of day a checkpoint of the story plays at: the street's sky shows it while the
// checkpoint is current. Written by name in the story data ("Day" when not given).

#include <cstdint>
#include <span>

#include "platform/field_codec.h"

namespace story {

enum class TimeOfDay : int32_t { Day = 0, Evening = 1, Night = 2 };

}  // namespace story

template <>
struct platform::EnumNames<story::TimeOfDay> {
  static std::span<const char* const> Get();
};
