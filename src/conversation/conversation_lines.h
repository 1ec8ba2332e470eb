#pragma once

// How a conversation line becomes what its panel shows: broken into lines at spaces, typed out
// a character at a time, and each line shaped on its own. Every length here counts characters
// (Unicode code points), never bytes, so a Persian line is as long as the letters it holds.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace conversation {

size_t CountCharacters(std::string_view utf8);
// The first `count` characters (all of them when there are fewer).
std::string LeadingCharacters(std::string_view utf8, size_t count);

// Breaks `text` into lines of about `lineLength` characters, cutting at the last space before
// the limit and dropping that space. Counting starts again at the start of each new line, so no
// line is longer than the limit unless it is one word; a word longer than a whole line is cut
// where the line is full. A limit of 0 or less leaves the text whole.
std::vector<std::string> GetLines(std::string_view text, int lineLength);
// The lines joined with a line feed between them.
std::string GetLiensAsString(const std::vector<std::string>& lines);

// The shaping rule of the panels: with `rtlRequired` each line (split at line feeds, empty ones
// kept) goes through `shape` alone and the lines keep their order top to bottom; otherwise the
// text is shown as it is.
std::string ShapeLines(std::string_view text, bool rtlRequired,
                       const std::function<std::string(std::string_view)>& shape);

// How many of `length` characters show when a fraction `typed` (0 … 1) of the typing time has
// passed: typed × (length − 1) to the nearest whole number, halves to the even one, so the last
// character only appears when the line is complete.
size_t VisibleCharacters(double typed, size_t length);

}  // namespace conversation
