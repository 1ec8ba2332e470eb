#pragma once

// Persian shaping for text widgets that draw strictly left to right and never join
// Arabic-script letters: every letter becomes the presentation form that fits its
// neighbours, lam + alef becomes one ligature, and each line is turned into visual order as
// a line of a right-to-left paragraph (persian_layout.h): Persian reads right to left, Latin
// words and numbers keep their own order, brackets are mirrored, marks stay on their letter.
//
// Everything lives in namespace `text` (the game's text and language code).
//
// The letter table is in UTF-16 code units; the display conversion works on code points, so
// that a character outside the Basic Multilingual Plane moves as one. The UTF-8 overloads are
// for the rest of the game, which holds UTF-8: bytes that are not valid UTF-8 become
// U+FFFD (one per maximal ill-formed subsequence) instead of failing, so a damaged text
// still shows, with a visible mark where it was damaged.
//
// The shaping follows the game's letter table, not the full Arabic joining rules, and so
// differs on purpose from FriBidi's shaping in these places:
// - a lam-alef pair becomes one character (FriBidi keeps an invisible U+FEFF for the alef);
// - a letter followed by two diacritics takes its unjoined form, and a letter after a tanween
//   starts unjoined (FriBidi looks past any number of marks);
// - alef maksura (U+0649) joins only to the letter before it, and letters outside the table
//   (U+06D4 on, the Arabic Supplement) are not shaped;
// - dotless beh and qaf (U+066E, U+066F) join to nothing.
//
// U+066E and U+066F (dotless beh and dotless qaf) keep their own case value, 14, but are
// passed through as themselves. Older tables swapped them for U+065E and U+065F, which are
// combining marks, so a dotless letter would have turned into a vowel sign floating over
// its neighbour.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace text {

class PersianChar {
 public:
  using Row = std::array<char16_t, 6>;
  using Table = std::array<Row, 179>;

  // Row r of the table describes U+0621 + r.
  static constexpr char16_t kFirstChar = 0x0621;
  static constexpr char16_t kLastChar = 0x06D3;

  // Kinds of character: the low four bits of a case value.
  static constexpr int NOTARABIC_CHAR = 0;
  static constexpr int RIGHT_LEFT_CHAR = 1;
  static constexpr int RIGHT_LEFT_CHAR_LAM = 3;
  static constexpr int RIGHT_NOLEFT_CHAR = 4;
  static constexpr int RIGHT_NOLEFT_CHAR_ALEF = 6;
  static constexpr int NORIGHT_NOLEFT_CHAR = 7;
  static constexpr int TATWEEL_CHAR = 8;
  static constexpr int TASHKEEL = 10;
  static constexpr int TANWEEN = 12;
  static constexpr int NOTUSED_CHAR = 15;
  // Joining bits of a case value.
  static constexpr int LEFT_CHAR_MASK = 0x80;           // joins to the following letter
  static constexpr int RIGHT_NOLEFT_CHAR_MASK = 0x800;  // joins to the preceding letter
  static constexpr int RIGHT_LEFT_CHAR_MASK = 0x880;

  PersianChar();

  // The case value of `ch`; NOTARABIC_CHAR outside U+0621..U+06D3.
  int getCase(char16_t ch) const;

  // Column `which_shape + 2` of the row of `ch`: 0 isolated, 1 final, 2 initial, 3 medial.
  // Shaping only asks for characters inside the table; any other character, or a shape
  // outside 0..3, gives `ch` back so that a wrong call shows the letter unshaped.
  char16_t getShape(char16_t ch, int which_shape) const;

  // Letters replaced by presentation forms; the result stays in logical order and is
  // shorter than the input by one per lam-alef pair.
  std::u16string reshape(std::u16string_view Str) const;
  std::string reshape(std::string_view Str) const;

  // `reshape`, then each line laid out into visual order (LayOutLine). A line feed
  // separates lines; the lines come out from the last to the first, as a reversal of the
  // whole text would put them, which is what GetLines relies on. A surrogate pair is one
  // character, so text outside the Basic Multilingual Plane (emoji) survives. A null or
  // empty input gives "".
  std::u16string DisplayPersianText(std::u16string_view str) const;
  std::string DisplayPersianText(std::string_view str) const;
  std::u16string DisplayPersianText(const char16_t* str) const;
  std::string DisplayPersianText(const char* str) const;

  // The whole letter table, for checks against the Unicode data.
  const Table& table() const { return allchar; }

 private:
  Table allchar;
};

}  // namespace text
