#include <algorithm>
#include <cstdint>

#include "text/persian_buffer.h"
#include "text/persian_layout.h"
#include "text/persian_layout_rules.h"

namespace text::detail {

// A line's levels in one pass over it, for lines too long for the bit sets that hold no tab or
// paragraph separator and never have two opening brackets waiting for their closing ones at
// once. Every rule of the full resolution (persian_layout.cpp) is applied as soon as the
// characters it looks at have been read; what waits for a later character (terminators and
// separators next to a number, a run of neutrals, the inside of a bracket pair) is kept as a
// range and settled when that character comes. Gives false, with `levels` half written, for a
// line it does not take.
bool ResolveLineLevelsInOnePass(const char32_t* cps, const BidiClass* own, size_t n, uint8_t* levels) {
  using C = BidiClass;
  constexpr size_t kNone = SIZE_MAX;
  auto isStrong = [](C c) { return c == C::L || c == C::R || c == C::EN || c == C::AN; };

  // Neutral runs (N1, N2): the start of the run waiting for the next strong character, and
  // the direction of the one before it.
  size_t neutralStart = kNone;
  C before = C::R;
  auto place = [&](size_t k, C w) __attribute__((always_inline)) {
    if (!isStrong(w)) {
      if (neutralStart == kNone) neutralStart = k;
      return;
    }
    const C direction = w == C::L ? C::L : C::R;
    if (neutralStart != kNone) {
      const uint8_t level = direction == C::L && before == C::L ? kLtr : kRtl;
      std::fill(levels + neutralStart, levels + k, level);
      neutralStart = kNone;
    }
    levels[k] = w == C::R ? kRtl : kLtr;
    before = direction;
  };

  // Brackets (N0): while a pair is open, what is read is kept in `pending` with what its
  // inside holds, and placed once the pair is settled.
  Buffer<C, kLineInline> pending(n);
  size_t openAt = kNone;
  char32_t closing = 0;
  C beforePair = C::R;
  bool rtlInside = false, ltrInside = false;
  C markDirection = C::ON;  // marks right after a settled bracket take its direction
  C w7Strong = C::R;        // the last strong letter, for W7

  // Hands on a character whose weak type is settled (W7 still to apply).
  auto settle = [&](size_t k, C c) __attribute__((always_inline)) -> bool {
    if (c == C::L || c == C::R) w7Strong = c;
    C w = c == C::EN && w7Strong == C::L ? C::L : c;
    if (markDirection != C::ON) {
      if (own[k] == C::NSM) {
        w = markDirection;
      } else {
        markDirection = C::ON;
      }
    }
    if (own[k] == C::ON) {
      const char32_t cp = CanonicalBracket(cps[k]);
      if (const BidiBracket* b = BracketOf(cp)) {
        if (b->open) {
          if (openAt != kNone) return false;
          openAt = k;
          closing = CanonicalBracket(b->pair);
          beforePair = before;
          rtlInside = ltrInside = false;
          pending[k] = C::ON;
          return true;
        }
        if (openAt != kNone && cp == closing) {
          const C direction = rtlInside ? C::R : ltrInside ? beforePair : C::ON;
          if (direction != C::ON) {
            pending[openAt] = direction;
            for (size_t j = openAt + 1; j < k && (own[j] == C::NSM || own[j] == C::BN); ++j) {
              if (own[j] == C::NSM) pending[j] = direction;
            }
            w = direction;
            markDirection = direction;
          }
          pending[k] = w;
          const size_t from = openAt;
          openAt = kNone;
          for (size_t j = from; j <= k; ++j) {
            if (own[j] != C::BN) place(j, pending[j]);
          }
          return true;
        }
      }
    }
    if (openAt != kNone) {
      pending[k] = w;
      if (isStrong(w)) (w == C::L ? ltrInside : rtlInside) = true;
    } else {
      place(k, w);
    }
    return true;
  };

  // The weak rules W1 to W6, with what waits for the next character: a run of terminators
  // (which join a number after them) and a separator between two numbers.
  C w1Previous = C::R;  // W1: a mark takes the class of the character before it
  C w2Strong = C::R;    // W2: digits after an Arabic-script letter
  C previous = C::R;    // W4, W5: the character before, as W4 leaves it
  enum class Terminators { kNone, kWaiting, kNumber } terminators = Terminators::kNone;
  size_t terminatorStart = 0;
  size_t separatorAt = kNone;
  C separatorClass = C::ON, separatorNumber = C::ON;
  bool invisible = false;
  for (size_t i = 0; i < n; ++i) {
    const C given = own[i];
    if (given == C::BN) {
      invisible = true;
      continue;
    }
    if (given == C::S || given == C::B) return false;
    C x = given == C::NSM ? w1Previous : given;
    w1Previous = x;
    if (x == C::L || x == C::R || x == C::AL) w2Strong = x;
    if (x == C::EN && w2Strong == C::AL) x = C::AN;
    if (x == C::AL) x = C::R;

    if (terminators == Terminators::kWaiting && x != C::ET) {
      const C as = x == C::EN ? C::EN : C::ON;
      for (size_t j = terminatorStart; j < i; ++j) {
        if (own[j] != C::BN && !settle(j, as)) return false;
      }
    }
    if (x != C::ET) terminators = Terminators::kNone;
    if (separatorAt != kNone) {
      const bool joins = x == separatorNumber;
      if (!settle(separatorAt, joins ? separatorNumber : C::ON)) return false;
      previous = joins ? separatorNumber : separatorClass;
      separatorAt = kNone;
    }

    if (x == C::ET) {
      if (terminators == Terminators::kNone) {
        terminators = previous == C::EN ? Terminators::kNumber : Terminators::kWaiting;
        terminatorStart = i;
      }
      if (terminators == Terminators::kNumber && !settle(i, C::EN)) return false;
      previous = C::ET;
      continue;
    }
    if (x == C::ES || x == C::CS) {
      const C number = previous == C::EN ? C::EN : x == C::CS && previous == C::AN ? C::AN : C::ON;
      if (number != C::ON) {
        separatorAt = i;
        separatorClass = x;
        separatorNumber = number;
        continue;
      }
      if (!settle(i, C::ON)) return false;
      previous = x;
      continue;
    }
    if (!settle(i, x)) return false;
    previous = x;
  }
  if (terminators == Terminators::kWaiting) {
    for (size_t j = terminatorStart; j < n; ++j) {
      if (own[j] != C::BN && !settle(j, C::ON)) return false;
    }
  }
  if (separatorAt != kNone && !settle(separatorAt, C::ON)) return false;
  if (openAt != kNone) {
    // An opening bracket that was never closed is only punctuation.
    const size_t from = openAt;
    openAt = kNone;
    for (size_t j = from; j < n; ++j) {
      if (own[j] != C::BN) place(j, pending[j]);
    }
  }
  if (neutralStart != kNone) std::fill(levels + neutralStart, levels + n, kRtl);

  if (invisible) {
    uint8_t level = kRtl;
    for (size_t i = 0; i < n; ++i) {
      if (own[i] == C::BN) {
        levels[i] = level;
      } else {
        level = levels[i];
      }
    }
  }
  for (size_t i = n; i > 0 && (own[i - 1] == C::WS || own[i - 1] == C::BN); --i) levels[i - 1] = kRtl;
  return true;
}

}  // namespace text::detail
