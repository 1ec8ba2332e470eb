#pragma once

// The two small enumerations the promotion pieces share: which way the screen stands (it picks
// the UI set and the banner picture) and which app store the build's links go to.

#include <span>

#include "platform/field_codec.h"

namespace promote {

enum class Orientation { Portrait = 0, Landscape = 1 };
enum class Market { Cafe = 0, Myket = 1, Other = 2 };

}  // namespace promote

template <>
struct platform::EnumNames<promote::Market> {
  static std::span<const char* const> Get();
};
