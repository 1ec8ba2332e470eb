#pragma once

// All the shaper and the layout need to know of a character below U+0900 (Latin, the Arabic
// block and what lies between), in one small table built at compile time from the letter
// table and the direction classes, so that each character costs one lookup: its direction
// class, how it joins, and for the letters that change shape, their four forms.

#include <array>
#include <cstddef>
#include <cstdint>

#include "text/persian_bidi_class.h"
#include "text/persian_bidi_table.h"
#include "text/persian_char_table.h"

namespace text::detail {

// How a character joins (CharInfo::joining). The two bits that tell its neighbours are the two
// bits of a letter's form index (the letter before lets it join | the letter after joins to it
// << 1), so that the index is made of them as they stand.
inline constexpr uint8_t kOffersNext = 1;       // a letter after it may join to it
inline constexpr uint8_t kOffersPrevious = 2;   // a letter before it may join to it
inline constexpr uint8_t kTakesFinal = 4;       // joins to a letter before it (final, medial)
inline constexpr uint8_t kTakesInitial = 8;     // joins to a letter after it (initial, medial)
inline constexpr uint8_t kTashkeel = 16;        // a short vowel, looked past by its neighbours
inline constexpr uint8_t kLam = 32;             // with an alef after it, one ligature
inline constexpr uint8_t kAlef = 64;
inline constexpr uint8_t kShaped = 128;         // drawn by one of its forms, not as itself

// What a character asks of the layout (CharInfo::layout):
// - kNeedsLevels: it reads left to right (a Latin letter, a digit), so its line has pieces of
//   both directions;
// - kLeavesOnePass: the one pass cannot take it (a mark, which sits on its letter; any
//   character the table does not hold);
// - kMirroredOutsideTable: drawn mirrored at right-to-left places, by a mirror the table does not
//   hold (only a character outside the table, whose entry is made when it is met).
// - kMarkAfterLetter: a mark that joins nothing (a tanween: «لطفاً»), which the one pass without
//   levels writes after the letter it sits on; the letter takes its form as before a space.
inline constexpr uint8_t kNeedsLevels = 1;
inline constexpr uint8_t kMirroredOutsideTable = 2;
inline constexpr uint8_t kLeavesOnePass = 4;
inline constexpr uint8_t kMarkAfterLetter = 8;

// Four bytes, so that one load gives all of it.
struct alignas(4) CharInfo {
  BidiClass cls;
  uint8_t joining;
  int8_t mirror;   // what to add to the character to give the one drawn at right-to-left places
  uint8_t layout;  // kNeedsLevels, kLeavesOnePass, kMirroredOutsideTable, kMarkAfterLetter
};

inline constexpr char32_t kFirstLetter = 0x0621;
inline constexpr size_t kLetters = kPersianCharTable.size();

// The table covers U+0000 to U+08FF, then the general punctuation U+2000 to U+206F (the
// zero-width non-joiner that Persian words are full of, the direction marks), then one entry
// that says "not here", at kNotInTable.
inline constexpr char32_t kCharInfoLowEnd = kBidiLowEnd;
inline constexpr size_t kCharInfoPunctuation = kCharInfoLowEnd;
inline constexpr size_t kCharInfoSize = kCharInfoPunctuation + (kBidiPunctuationLast - kBidiPunctuationFirst + 1) + 1;
inline constexpr size_t kNotInTable = kCharInfoSize - 1;

// The entry of `cp`; the last one for a character the table does not hold.
constexpr size_t CharInfoIndex(char32_t cp) {
  if (cp < kCharInfoLowEnd) return cp;
  const char32_t punctuation = cp - kBidiPunctuationFirst;
  return punctuation <= kBidiPunctuationLast - kBidiPunctuationFirst ? kCharInfoPunctuation + punctuation
                                                                      : kNotInTable;
}

inline constexpr auto kCharInfo = [] {
  // The kinds of the letter table: the low four bits of a case value.
  constexpr unsigned kLamKind = 3, kAlefKind = 6, kTashkeelCase = 10, kTanweenCase = 12, kNotArabic = 0, kNotUsed = 15;
  constexpr unsigned kJoinsRight = 1u << 1 | 1u << 3 | 1u << 4 | 1u << 6;
  constexpr unsigned kJoinsForward = 1u << 1 | 1u << 3;
  // Every letter of the table is an Arabic-script letter, its marks are marks and its digits
  // Arabic numbers.
  using C = BidiClass;
  constexpr C kByKind[16] = {C::ON, C::AL, C::AL, C::AL, C::AL, C::AL,  C::AL,  C::AL,
                             C::AL, C::AL, C::NSM, C::AN, C::NSM, C::AL, C::AL, C::ON};
  std::array<CharInfo, kCharInfoSize> info{};
  for (char32_t cp = 0; cp < kCharInfoLowEnd; ++cp) info[cp] = {static_cast<C>(kBidiLow[cp]), 0, 0, 0};
  // The layout does not interpret the explicit direction controls: embeddings and overrides
  // count as invisible controls, isolates as punctuation (as LayoutClassOf gives them).
  for (size_t k = 0; k + 1 < kCharInfoSize - kCharInfoPunctuation; ++k) {
    C c = static_cast<C>(kBidiPunctuation[k]);
    if (c == C::LRE || c == C::LRO || c == C::RLE || c == C::RLO || c == C::PDF) c = C::BN;
    if (c == C::LRI || c == C::RLI || c == C::FSI || c == C::PDI) c = C::ON;
    info[kCharInfoPunctuation + k] = {c, 0, 0, 0};
  }
  info[kNotInTable] = {C::ON, 0, 0, kLeavesOnePass};
  // The zero-width joiner is drawn as nothing and joins to the letters on both sides of it.
  info[kCharInfoPunctuation + (0x200D - kBidiPunctuationFirst)].joining = kOffersNext | kOffersPrevious;
  for (const BidiMirror& m : kBidiMirrors) {
    const size_t at = m.ch < kCharInfoLowEnd                                               ? m.ch
                      : m.ch - kBidiPunctuationFirst <= kBidiPunctuationLast - kBidiPunctuationFirst ? kCharInfoPunctuation + (m.ch - kBidiPunctuationFirst)
                                                                                              : kNotInTable;
    if (at != kNotInTable) info[at].mirror = static_cast<int8_t>(static_cast<int>(m.mirror) - static_cast<int>(m.ch));
  }
  for (size_t r = 0; r < kLetters; ++r) {
    const auto& row = kPersianCharTable[r];
    const unsigned caseValue = row[1], kind = caseValue & 0xF;
    if (kind == kNotArabic || kind == kNotUsed) continue;
    uint8_t joining = 0;
    if (kJoinsRight >> kind & 1u) joining |= kTakesFinal;
    if (kJoinsForward >> kind & 1u) joining |= kTakesInitial;
    if (caseValue & 0x80) joining |= kOffersNext;
    if (caseValue & 0x800) joining |= kOffersPrevious;
    if (caseValue == kTashkeelCase) joining |= kTashkeel;
    if (kind == kLamKind) joining |= kLam;
    if (kind == kAlefKind) joining |= kAlef;
    // A letter whose forms are all itself needs no form.
    for (size_t column = 2; column < 6; ++column) {
      if (row[column] != row[0] && (column == 2 || joining & (kTakesFinal | kTakesInitial | kAlef))) joining |= kShaped;
    }
    info[row[0]] = {kByKind[kind], joining, 0, 0};
  }
  for (CharInfo& i : info) {
    if (i.cls == C::L || i.cls == C::EN || i.cls == C::AN) i.layout = kNeedsLevels;
    if (i.cls == C::NSM) i.layout = kLeavesOnePass;
  }
  for (const auto& row : kPersianCharTable) {
    if (row[1] == kTanweenCase) info[row[0]].layout = kMarkAfterLetter;
  }
  return info;
}();

// The drawn character of a letter of the table for each form: 0 isolated, 1 final, 2 initial,
// 3 medial. An alef takes no initial forms, so its 2 and 3 are its lam-alef ligature, isolated
// and final.
inline char16_t FormOf(char32_t letter, unsigned form) { return kPersianCharTable[letter - kFirstLetter][2 + form]; }

}  // namespace text::detail
