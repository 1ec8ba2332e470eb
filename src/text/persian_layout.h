#pragma once

// Lays out one line of text for widgets that draw strictly left to right, the way the Unicode
// bidirectional algorithm lays out a line of a right-to-left paragraph:
// - Persian (and any Arabic-script or Hebrew) text reads right to left;
// - a stretch of Latin words, with the spaces and punctuation between them, reads left to right
//   as one piece, and so does a number in ASCII, Persian or Arabic-Indic digits together with
//   its separators and signs (1,000  ۱۲٫۵  -3  50%);
// - brackets and other mirrored characters at right-to-left places are drawn mirrored, so that
//   an opening bracket still opens the text it encloses;
// - a combining mark (a short vowel, a shadda) stays after its letter.
//
// Where this deliberately differs from the full algorithm and from FriBidi's fribidi_log2vis
// (which the tests compare it with on generated mixed lines):
// - Explicit direction controls are not interpreted. Embeddings and overrides (U+202A to
//   U+202E) are ignored like other invisible controls; isolates (U+2066 to U+2069) count as
//   neutral punctuation. Game texts are written without them; the marks U+200E and U+200F,
//   which are ordinary letters without a glyph, work as usual.
// - A line feed is not part of a line: the caller splits the text at line feeds and lays out
//   each line on its own (FriBidi takes the whole text as one line).
// - The classes come from the Unicode data installed with the build (a newer version than
//   FriBidi's own tables), so a character assigned since then may be classed differently.
// The shaping that comes before the layout has its own differences (persian_char.h).
//
// Everything is in code points (char32_t). Classes, mirrors and brackets come from the
// generated table persian_bidi_table.h.

#include <cstddef>
#include <cstdint>

#include "text/persian_bidi_class.h"

namespace text {

// The class the Unicode character database gives `cp`.
BidiClass BidiClassOf(char32_t cp);

// The character drawn for `cp` at a right-to-left place: its mirror image when it has one,
// otherwise `cp` itself.
char32_t MirroredChar(char32_t cp);

// The class `cp` takes part in the layout with: BidiClassOf, except that the direction controls
// the layout does not interpret count as invisible controls (BN) or punctuation (ON).
BidiClass LayoutClassOf(char32_t cp);

// Writes the `n` code points of `line` (logical order, no line feed) to `visual` in the order
// they are drawn from left to right. When `levels` is given it receives each character's
// resolved level (1: read right to left, 2: a left-to-right piece), by logical position.
void LayOutLine(const char32_t* line, size_t n, char32_t* visual, uint8_t* levels = nullptr);

namespace detail {

// The two steps of LayOutLine, for callers that know each character's LayoutClassOf already
// (the shaper finds them as it goes) and write the result in their own encoding.

// Only a line with Latin letters or digits (classes L, EN, AN) has left-to-right pieces; this
// resolves its levels. `hasNeutrals`: whether it holds punctuation of class ON (brackets).
void ResolveLineLevels(const char32_t* line, const BidiClass* own, size_t n, bool hasNeutrals, uint8_t* levels);

// The three ways ResolveLineLevels works, for the tests that hold them to each other: on bit
// sets for lines of up to 128 characters (false for a line with a tab or a paragraph
// separator, or an invisible control after anything but a letter), in one pass for longer ones
// (false for a line with a tab or a paragraph separator, or a bracket opened inside another),
// and the rules one after the other over the whole line for any line.
bool ResolveLineLevelsOnBits(const char32_t* line, const BidiClass* own, size_t n, uint8_t* levels);
bool ResolveLineLevelsInOnePass(const char32_t* line, const BidiClass* own, size_t n, uint8_t* levels);
void ResolveLineLevelsInFull(const char32_t* line, const BidiClass* own, size_t n, uint8_t* levels);

// ResolveLineLevelsOnBits giving the levels as a set: bit k of leftToRight[k / 64] is set where
// character k reads left to right (level 2), so that a caller can go through the line a piece at
// a time. Lines of up to 128 characters; false where ResolveLineLevelsOnBits gives false.
bool ResolveLineRunsOnBits(const char32_t* line, const BidiClass* own, size_t n, uint64_t leftToRight[2]);

// Hands the line to `put` in visual order, as put(k, atRightToLeft) with k the character's
// logical position: read from its logical end, right-to-left characters come out one by one; a
// left-to-right piece comes out whole in its own order; a letter with its marks comes out
// letter first. `atRightToLeft` says whether the character is drawn at a right-to-left place,
// where a mirrored character shows its mirror image. `levels` null: every character reads right
// to left (a line without left-to-right pieces).
template <class Put>
void PutInVisualOrder(const BidiClass* own, const uint8_t* levels, size_t n, Put&& put) {
  constexpr uint8_t kLtr = 2;
  if (!levels) {
    for (size_t j = n; j > 0;) {
      size_t s = j - 1;
      if (own[s] != BidiClass::NSM) {
        put(s, true);
        j = s;
        continue;
      }
      while (s > 0 && (own[s - 1] == BidiClass::NSM || own[s - 1] == BidiClass::BN)) --s;
      if (s > 0) --s;  // the letter the marks sit on
      for (size_t k = s; k < j; ++k) put(k, true);
      j = s;
    }
    return;
  }
  for (size_t j = n; j > 0;) {
    const size_t i = j - 1;
    if (levels[i] == kLtr) {
      size_t s = i;
      while (s > 0 && levels[s - 1] == kLtr) --s;
      for (size_t k = s; k <= i; ++k) put(k, false);
      j = s;
      continue;
    }
    size_t s = i;
    if (own[i] == BidiClass::NSM) {
      while (s > 0 && levels[s - 1] != kLtr && (own[s - 1] == BidiClass::NSM || own[s - 1] == BidiClass::BN)) --s;
      if (s > 0 && levels[s - 1] != kLtr) --s;  // the letter the marks sit on
    }
    for (size_t k = s; k <= i; ++k) put(k, true);
    j = s;
  }
}

}  // namespace detail
}  // namespace text
