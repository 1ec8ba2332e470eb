#pragma once

// What the ways of resolving a line's levels (persian_layout.cpp, persian_levels_on_bits.cpp,
// persian_levels_one_pass.cpp) share: the levels they give, the working space, and the
// paired brackets.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "text/persian_bidi_table.h"
#include "text/persian_buffer.h"

namespace text::detail {

// Lines the game shows fit in this many characters without touching the heap.
inline constexpr size_t kLineInline = kInline;
// Nesting depth up to which brackets are paired; deeper ones are left as punctuation.
inline constexpr size_t kMaxBracketDepth = 63;

// Levels: the paragraph reads right to left (1); left-to-right pieces sit one level up (2).
inline constexpr uint8_t kRtl = 1, kLtr = 2;

inline const BidiBracket* BracketOf(char32_t cp) {
  // The ASCII brackets are the first six of the table; no other lies below the Tibetan ones.
  static_assert(kBidiBrackets[0].ch == '(' && kBidiBrackets[1].ch == ')' && kBidiBrackets[2].ch == '[' &&
                kBidiBrackets[3].ch == ']' && kBidiBrackets[4].ch == '{' && kBidiBrackets[5].ch == '}');
  if (cp < 0x0F3A) {
    switch (cp) {
      case '(': return &kBidiBrackets[0];
      case ')': return &kBidiBrackets[1];
      case '[': return &kBidiBrackets[2];
      case ']': return &kBidiBrackets[3];
      case '{': return &kBidiBrackets[4];
      case '}': return &kBidiBrackets[5];
      default: return nullptr;
    }
  }
  const auto* end = std::end(kBidiBrackets);
  const auto* it = std::lower_bound(std::begin(kBidiBrackets), end, cp,
                                    [](const BidiBracket& b, char32_t c) { return b.ch < c; });
  return it != end && it->ch == cp ? it : nullptr;
}

// The two angle brackets of U+2329 and U+232A are the same characters as U+3008 and U+3009.
inline char32_t CanonicalBracket(char32_t cp) {
  if (cp == 0x2329) return 0x3008;
  if (cp == 0x232A) return 0x3009;
  return cp;
}

}  // namespace text::detail
