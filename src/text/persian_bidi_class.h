#pragma once

// The direction classes of characters, as the Unicode character database names them. A line's
// layout (persian_layout.h) reads them from the generated table in persian_bidi_table.h, whose
// numbers follow this order.

#include <cstdint>

namespace text {

enum class BidiClass : uint8_t {
  L,    // left-to-right letter
  R,    // right-to-left letter (Hebrew)
  AL,   // Arabic-script letter
  EN,   // European digit (ASCII and Persian digits)
  ES,   // European separator (+ -)
  ET,   // European terminator (# $ % ...)
  AN,   // Arabic-Indic digit and Arabic number separators
  CS,   // common separator (, . / : and the Arabic comma)
  NSM,  // combining mark
  BN,   // boundary neutral (zero-width non-joiner, controls)
  B,    // paragraph separator
  S,    // segment separator (tab)
  WS,   // white space
  ON,   // other neutral
  LRE, LRO, RLE, RLO, PDF, LRI, RLI, FSI, PDI,  // explicit direction controls
};

inline constexpr const char* kBidiClassNames[] = {"L",   "R",   "AL",  "EN",  "ES",  "ET",  "AN",  "CS",
                                                  "NSM", "BN",  "B",   "S",   "WS",  "ON",  "LRE", "LRO",
                                                  "RLE", "RLO", "PDF", "LRI", "RLI", "FSI", "PDI"};

}  // namespace text
