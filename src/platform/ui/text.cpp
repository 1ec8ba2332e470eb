/*
 * Gives the two text enums their spelled names, which scene data can use for a Text's alignment
 * and overflow.
 */
#include "platform/ui/text.h"

#include <array>

namespace platform {

KUCHEH_COMPONENT(Text);

std::span<const char* const> EnumNames<TextAlignment>::Get() {
  // Same order as the enumerators, so a name's index is its enumerator's value: "MiddleCenter"
  // stands at 4.
  static constexpr std::array<const char*, 9> kNames{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                     "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                     "LowerLeft",  "LowerCenter",  "LowerRight"};
  return kNames;
}

std::span<const char* const> EnumNames<TextOverflow>::Get() {
  static constexpr std::array<const char*, 2> kNames{"Wrap", "Overflow"};
  return kNames;
}

}  // namespace platform
