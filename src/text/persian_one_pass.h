#pragma once

// The display form of a Persian line without Latin letters, digits or marks (most of the game's
// lines), in one pass, and the quick look that tells a longer mixed line before it is tried.

#include <optional>
#include <string>
#include <string_view>

namespace text::detail {

// The line shaped and in visual order, or nothing when it needs the full layout
// (persian_char.cpp), which gives the same for any line this gives.
std::optional<std::string> DisplayRightToLeftOnly(std::string_view str);

// Whether the text holds a Latin letter or an ASCII digit, which DisplayRightToLeftOnly would
// give up on when it meets them.
bool HasAsciiLetterOrDigit(std::string_view str);

}  // namespace text::detail
