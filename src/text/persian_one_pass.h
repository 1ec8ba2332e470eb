#pragma once

// The display form of most of the game's lines in one pass: Persian, and mixed lines of up to 128
// characters, without marks but for a tanween on a letter of a line without levels.

#include <optional>
#include <string>
#include <string_view>

namespace text::detail {

// The line shaped and in visual order, or nothing when it needs the full layout
// (persian_char.cpp), which gives the same for any line this gives.
std::optional<std::string> DisplayInOnePass(std::string_view str);

}  // namespace text::detail
