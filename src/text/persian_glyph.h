#pragma once

// What the display conversion's two ways through a text share: glyphs (a character's code
// units packed for a single store), the two output encodings, and the letters' forms in each.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "text/persian_char_info.h"
#include "text/persian_char_table.h"

namespace text::detail {

inline bool IsTrail(uint32_t b) { return (b & 0xC0) == 0x80; }

// The two bytes after position i, 0 past the end: read without a check of each away from the
// end, which is all but the last two bytes of a text.
[[gnu::always_inline]] inline void NextTwo(const unsigned char* bytes, size_t i, size_t size, uint32_t& second,
                                           uint32_t& third) {
  if (i + 2 < size) [[likely]] {
    second = bytes[i + 1];
    third = bytes[i + 2];
  } else {
    second = i + 1 < size ? bytes[i + 1] : 0;
    third = 0;
  }
}

// A character's "glyph": its code units in the low word, the first unit lowest, and how many
// they are in the high word, so that writing one is a single store of the low word and a step
// by its length (the buffer written to has room for a whole word at every character).
using Glyph = uint64_t;

constexpr Glyph MakeGlyph(uint32_t units, uint32_t count) { return units | Glyph{count} << 32; }

// The output encodings.
struct Utf8 {
  using Unit = char;
  static constexpr size_t kMaxUnits = 4;
  static constexpr Glyph Pack(char32_t cp) {
    if (cp < 0x80) return MakeGlyph(cp, 1);
    if (cp < 0x800) return MakeGlyph((0xC0 | cp >> 6) | (0x80 | (cp & 0x3F)) << 8, 2);
    if (cp < 0x10000) return MakeGlyph((0xE0 | cp >> 12) | (0x80 | (cp >> 6 & 0x3F)) << 8 | (0x80 | (cp & 0x3F)) << 16, 3);
    return MakeGlyph((0xF0 | cp >> 18) | (0x80 | (cp >> 12 & 0x3F)) << 8 | (0x80 | (cp >> 6 & 0x3F)) << 16 |
                         (0x80 | (cp & 0x3F)) << 24,
                     4);
  }
};

struct Utf16 {
  using Unit = char16_t;
  static constexpr size_t kMaxUnits = 2;
  // A code point below U+10000 is its own unit, a lone surrogate included.
  static constexpr Glyph Pack(char32_t cp) {
    if (cp < 0x10000) return MakeGlyph(cp, 1);
    return MakeGlyph((0xD800 + ((cp - 0x10000) >> 10)) | (0xDC00 + ((cp - 0x10000) & 0x3FF)) << 16, 2);
  }
};

template <class Unit>
[[gnu::always_inline]] inline void Write(Unit*& out, Glyph glyph) {
  const auto units = static_cast<uint32_t>(glyph);
  std::memcpy(out, &units, sizeof units);
  out += glyph >> 32;
}

// The forms of every letter of the table, packed in each encoding, by (the letter before lets
// it join) | (the letter after joins to it) << 1, folded so that a letter that takes no final
// or no initial form gives the one it takes: choosing a form is then one lookup. For an alef,
// its two lam-alef ligatures, isolated and final.
template <class Encoding>
constexpr auto kPackedForms = [] {
  std::array<std::array<Glyph, 4>, kLetters> forms{};
  for (size_t r = 0; r < kLetters; ++r) {
    const uint8_t joining = kCharInfo[kFirstLetter + r].joining;
    for (unsigned f = 0; f < 4; ++f) {
      const unsigned form = ((f & 1) && (joining & kTakesFinal) ? 1u : 0u) + ((f & 2) && (joining & kTakesInitial) ? 2u : 0u);
      forms[r][f] = Encoding::Pack(kPersianCharTable[r][2 + form]);
    }
  }
  return forms;
}();

template <class Encoding>
constexpr auto kPackedLigatures = [] {
  std::array<std::array<Glyph, 2>, kLetters> ligatures{};
  for (size_t r = 0; r < kLetters; ++r) {
    for (unsigned f = 0; f < 2; ++f) ligatures[r][f] = Encoding::Pack(kPersianCharTable[r][4 + f]);
  }
  return ligatures;
}();

}  // namespace text::detail
