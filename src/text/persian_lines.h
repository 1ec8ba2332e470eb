#pragma once

// Line reordering for texts whose lines are marked with "$" (tutorial texts), so that
// shaping them as one string still shows the lines top to bottom.

#include <string>
#include <string_view>

namespace text {

// Splits `text` at every "$", keeping empty pieces, and joins the pieces from the last to
// the first, each followed by "\n". The display conversion (DisplayPersianText) puts lines
// last first, so it restores the top-to-bottom order, each line laid out on its own, under
// one empty line. "$" is ASCII, so it never appears inside a UTF-8 sequence and the text may
// hold any bytes.
std::string GetLines(std::string_view text);

}  // namespace text
