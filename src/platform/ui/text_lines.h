#pragma once

// Breaks a text widget's string into the lines it shows, given how wide a piece of text is drawn.
// Lines end at "\n"; with wrapping, a line wider than the box breaks at spaces (a single word
// wider than the box stays whole). A line holding any Arabic-script letter is a right-to-left
// line already in visual order (its Latin words and numbers included), so its words are taken
// from the right end first.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using TextWidth = std::function<float(std::string_view)>;

std::vector<std::string> BreakTextLines(std::string_view text, float maxWidth, bool wrap, const TextWidth& width);

// True when `line` holds a letter from the Arabic script blocks (presentation forms included).
bool IsRightToLeftLine(std::string_view line);

}  // namespace platform
