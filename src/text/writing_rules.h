#pragma once

// The mechanical part of the house rules for Persian text (docs/writing.md), as a writer's text
// is checked against them by `kucheh validate`:
//   - LatinDigit: a Latin digit in Persian text ("۱۴۰۴", not "1404"); digits inside a Latin word
//     ("C++20", "SDL2") and inside a "{0}" placeholder are not numbers of the text;
//   - SpacedPrefix: «می» or «نمی» standing apart before its verb ("می خوای"), where the rules
//     join it with a zero-width non-joiner ("می‌خوای");
//   - EzafeHamza: the ezafe written «هٔ» (the fonts draw «ٔ» apart from its letter), where the
//     rules write «ه‌ی».
// Only logical text is looked at: a text holding presentation forms is a display form made by
// `kucheh text shape`, whose plain text is kept (and checked) beside it.

#include <string>
#include <string_view>
#include <vector>

namespace text {

struct WritingFault {
  enum class Kind { LatinDigit, SpacedPrefix, EzafeHamza };
  Kind kind;
  std::string word;  // the word at fault, as written
};

// The words at fault in `text`, in order; none for a text that is not Persian or is a display
// form. A word in `exceptions` is never at fault.
std::vector<WritingFault> CheckWriting(std::string_view text, const std::vector<std::string>& exceptions = {});

// What the rule asks for, to follow the word in a message.
const char* WritingRule(WritingFault::Kind kind);

}  // namespace text
