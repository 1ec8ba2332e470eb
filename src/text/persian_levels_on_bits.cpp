#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/persian_layout.h"
#include "text/persian_layout_rules.h"

namespace text::detail {

// The same levels for a line of at most 128 characters, worked out for all of them at once on
// bit sets (bit k: character k), so that how the classes alternate along a mixed line costs no
// guessing at branches. Each rule is the set operation it describes; "the nearest strong
// character before" is a fill of a set upwards through the characters that are not strong.
// Gives false for a line with a tab or a paragraph separator, or with an invisible control
// that follows anything but a letter: those the one pass takes (persian_levels_one_pass.cpp).
#if defined(__SIZEOF_INT128__)

namespace {

using C = BidiClass;

// A line of up to 64 characters is worked out on one machine word, a longer one on two. The
// two are a pair of words rather than the compiler's 128-bit integer, which it keeps in vector
// registers and memory between the steps here, at the cost of a stall at every step.
struct Wide {
  uint64_t lo, hi;
  Wide() = default;  // left unset, as a word is: arrays of sets are filled before they are read
  constexpr Wide(uint64_t low) : lo(low), hi(0) {}  // NOLINT: a word is a set of the first 64
  constexpr Wide(uint64_t low, uint64_t high) : lo(low), hi(high) {}
  constexpr explicit operator bool() const { return (lo | hi) != 0; }
  friend constexpr Wide operator&(Wide a, Wide b) { return {a.lo & b.lo, a.hi & b.hi}; }
  friend constexpr Wide operator|(Wide a, Wide b) { return {a.lo | b.lo, a.hi | b.hi}; }
  friend constexpr Wide operator~(Wide a) { return {~a.lo, ~a.hi}; }
  friend constexpr Wide operator+(Wide a, Wide b) {
    const uint64_t lo = a.lo + b.lo;
    return {lo, a.hi + b.hi + (lo < a.lo ? 1u : 0u)};
  }
  friend constexpr Wide operator-(Wide a, Wide b) { return {a.lo - b.lo, a.hi - b.hi - (a.lo < b.lo ? 1u : 0u)}; }
  friend constexpr Wide operator<<(Wide a, size_t k) {
    if (k == 0) return a;
    if (k >= 64) return {0, a.lo << (k - 64)};
    return {a.lo << k, a.hi << k | a.lo >> (64 - k)};
  }
  friend constexpr Wide operator>>(Wide a, size_t k) {
    if (k == 0) return a;
    if (k >= 64) return {a.hi >> (k - 64), 0};
    return {a.lo >> k | a.hi << (64 - k), a.hi >> k};
  }
  Wide& operator&=(Wide b) { return *this = *this & b; }
  Wide& operator|=(Wide b) { return *this = *this | b; }
};

uint64_t LowWord(uint64_t b) { return b; }
uint64_t LowWord(Wide b) { return b.lo; }
uint64_t HighWord(Wide b) { return b.hi; }

template <class Bits>
constexpr size_t kBitsWide = sizeof(Bits) * 8;

// The positions reachable from `from` going up through consecutive positions of `through`.
// Within each run of from | through, those are the ones from the lowest position of `from`
// up; the ones below it are what a carry added at the start of the run clears on its way.
template <class Bits>
[[gnu::always_inline]] inline Bits FillUp(Bits from, Bits through) {
  const Bits runs = from | through;
  const Bits passing = runs & ~from;
  const Bits starts = passing & ~(runs << 1);
  return runs & ~(passing & ~(passing + starts));
}

// The same going down. A carry only goes up, so this one doubles its reach in steps, and stops
// as soon as no position of `through` just below the reached ones is left out (the runs it
// fills are short: a terminator or two, the spaces between two words).
template <class Bits>
[[gnu::always_inline]] inline Bits FillDown(Bits from, Bits through) {
  Bits reach = through;
#pragma GCC unroll 8
  for (size_t step = 1; step < kBitsWide<Bits>; step *= 2) {
    from |= (from >> step) & reach;
    if (!((from >> 1) & through & ~from)) break;
    reach &= reach >> step;
  }
  return from;
}

template <class Bits>
constexpr Bits Bit(size_t k) {
  return Bits{1} << k;
}
// Positions below k.
template <class Bits>
constexpr Bits Below(size_t k) {
  return k >= kBitsWide<Bits> ? ~Bits{0} : Bit<Bits>(k) - 1;
}

int LowestBit(uint64_t b) { return __builtin_ctzll(b); }
int HighestBit(uint64_t b) { return 63 - __builtin_clzll(b); }
int LowestBit(Wide b) { return b.lo ? __builtin_ctzll(b.lo) : 64 + __builtin_ctzll(b.hi); }
int HighestBit(Wide b) { return b.hi ? 127 - __builtin_clzll(b.hi) : 63 - __builtin_clzll(b.lo); }

// The set of positions of each class among the n classes at `own`.
template <class Bits>
void MaskClasses(const BidiClass* own, size_t n, Bits* of) {
  constexpr size_t kClasses = static_cast<size_t>(C::ON) + 1;
  static_assert(kClasses <= 15, "a class is told by four bits, and all four set is no class");
  const auto* const t = reinterpret_cast<const uint8_t*>(own);
  constexpr size_t kWords = sizeof(Bits) / 8;
#if defined(__SSE2__)
  // The four bits of every character's class as four sets, sixteen characters at a time; each
  // class is then where its bits are set and the others clear. The sets are built in registers
  // from loads of the classes where they lie: a block copied first, or put together in memory,
  // would be read back before the processor can forward what was just stored.
  alignas(16) uint8_t shortLine[16];
  if (n < 16) {
    std::memcpy(shortLine, t, n);
    std::memset(shortLine + n, 0xFF, 16 - n);  // of no class
  }
  uint64_t plane[kWords][4] = {};
#pragma GCC unroll 8
  for (size_t block = 0; block < 4 * kWords; ++block) {
    if (16 * block >= n) break;
    __m128i chars;
    unsigned drop = 0;  // the characters before the block in a last block read from n - 16
    if (n < 16) {
      chars = _mm_load_si128(reinterpret_cast<const __m128i*>(shortLine));
    } else if (16 * block + 16 <= n) {
      chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + 16 * block));
    } else {
      chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + n - 16));
      drop = static_cast<unsigned>(16 * block + 16 - n);
    }
    const unsigned shift = 16 * (block % 4);
    auto take = [&](__m128i shifted) {
      // Shifted up so that the bit comes to the top of its byte, which is the bit movemask takes.
      return uint64_t{static_cast<unsigned>(_mm_movemask_epi8(shifted)) >> drop} << shift;
    };
    plane[block / 4][0] |= take(_mm_slli_epi16(chars, 7));
    plane[block / 4][1] |= take(_mm_slli_epi16(chars, 6));
    plane[block / 4][2] |= take(_mm_slli_epi16(chars, 5));
    plane[block / 4][3] |= take(_mm_slli_epi16(chars, 4));
  }
  Bits bit[4], clear[4];
  const Bits line = Below<Bits>(n);
  for (size_t b = 0; b < 4; ++b) {
    if constexpr (kWords == 2) {
      bit[b] = Bits{plane[0][b], plane[kWords - 1][b]};
    } else {
      bit[b] = plane[0][b];
    }
    bit[b] &= line;
    clear[b] = line & ~bit[b];
  }
  // Unrolled, so that which of the two sets each class takes is known when compiling.
  [&]<size_t... c>(std::index_sequence<c...>) {
    ((of[c] = ((c & 1) ? bit[0] : clear[0]) & ((c & 2) ? bit[1] : clear[1]) & ((c & 4) ? bit[2] : clear[2]) &
              ((c & 8) ? bit[3] : clear[3])),
     ...);
  }(std::make_index_sequence<kClasses>());
#else
  (void)kWords;
  for (size_t c = 0; c < kClasses; ++c) of[c] = 0;
  for (size_t k = 0; k < n; ++k) of[t[k]] |= Bit<Bits>(k);
#endif
}

// Eight levels at a time: for each byte of a set of left-to-right positions, the levels of
// its eight characters.
constexpr auto kLevelsOfByte = [] {
  std::array<uint64_t, 256> levels{};
  for (unsigned b = 0; b < 256; ++b) {
    for (unsigned k = 0; k < 8; ++k) levels[b] |= uint64_t{b >> k & 1u ? kLtr : kRtl} << (8 * k);
  }
  return levels;
}();

template <class Bits>
bool ResolveOnBits(const char32_t* cps, const BidiClass* own, size_t n, uint64_t* leftToRightOut) {
  Bits of[static_cast<size_t>(C::ON) + 1];
  MaskClasses(own, n, of);
  auto is = [&](C c) -> Bits& { return of[static_cast<size_t>(c)]; };
  if (is(C::S) | is(C::B)) return false;
  const Bits line = Below<Bits>(n);
  const Bits marks = is(C::NSM), invisible = is(C::BN), spaces = is(C::WS), punctuation = is(C::ON);

  // W1: a mark takes the class of the character before it (the start of the line counts as a
  // right-to-left letter). An invisible control after a letter is taken as another of that
  // letter, which changes nothing for its neighbours and gives it the level the character
  // before it has.
  // A mark right after another takes what that one took.
  int lastTaken = -2;
  uint8_t taken = 0;
  for (Bits rest = marks | invisible; rest;) {
    const int k = LowestBit(rest);
    rest &= rest - 1;
    const uint8_t c = k == 0               ? static_cast<uint8_t>(C::R)
                      : k - 1 == lastTaken ? taken
                                           : static_cast<uint8_t>(own[k - 1]);
    if (invisible & Bit<Bits>(k) && c != static_cast<uint8_t>(C::L) && c != static_cast<uint8_t>(C::R) &&
        c != static_cast<uint8_t>(C::AL)) {
      return false;
    }
    lastTaken = k;
    taken = c;
    of[c] |= Bit<Bits>(k);
  }
  Bits L = is(C::L), R = is(C::R), AL = is(C::AL), EN = is(C::EN), AN = is(C::AN);
  const Bits ES = is(C::ES), ET = is(C::ET), CS = is(C::CS);

  // Each rule is skipped where the classes it works on are missing: fills on wide sets are
  // what costs here.
  // W2, W3: digits after an Arabic-script letter are Arabic numbers; the letter counts as R.
  if (EN && AL) {
    const Bits afterArabic = EN & FillUp(AL, line & ~(L | R));
    EN &= ~afterArabic;
    AN |= afterArabic;
  }
  R |= AL;
  // W4: one separator between two numbers of a kind joins them.
  if (ES | CS) {
    const Bits joinsEuropean = (ES | CS) & (EN << 1) & (EN >> 1);
    AN |= CS & (AN << 1) & (AN >> 1);
    EN |= joinsEuropean;
  }
  // W5: terminators next to a European number belong to it. W6: other separators and
  // terminators are punctuation.
  if (ET && EN) EN |= ET & (FillUp(EN, ET) | FillDown(EN, ET));
  // W7: European digits after Latin text are Latin.
  if (EN && L) {
    const Bits afterLatin = EN & FillUp(L, line & ~R);
    EN &= ~afterLatin;
    L |= afterLatin;
  }

  // N0: paired brackets, in the order of their opening ones.
  Bits strongL = L, strongR = R | EN | AN;
  if (punctuation) {
    struct Open {
      char32_t close;
      uint8_t at;
    };
    Open stack[kMaxBracketDepth];
    size_t depth = 0;
    struct Pair {
      uint8_t open, close;
    };
    Pair pairs[kBitsWide<Bits> / 2];
    size_t count = 0;
    for (Bits rest = punctuation; rest;) {
      const int k = LowestBit(rest);
      rest &= rest - 1;
      const char32_t cp = CanonicalBracket(cps[k]);
      const BidiBracket* b = BracketOf(cp);
      if (!b) continue;
      if (b->open) {
        if (depth == kMaxBracketDepth) break;
        stack[depth++] = {CanonicalBracket(b->pair), static_cast<uint8_t>(k)};
        continue;
      }
      for (size_t s = depth; s > 0; --s) {
        if (stack[s - 1].close == cp) {
          // Kept in the order of the opening brackets.
          size_t at = count++;
          for (; at > 0 && pairs[at - 1].open > stack[s - 1].at; --at) pairs[at] = pairs[at - 1];
          pairs[at] = {stack[s - 1].at, static_cast<uint8_t>(k)};
          depth = s - 1;
          break;
        }
      }
    }
    for (size_t p = 0; p < count; ++p) {
      const auto [open, close] = pairs[p];
      const Bits inside = Below<Bits>(close) & ~Below<Bits>(open + 1u);
      C direction;
      if (inside & strongR) {
        direction = C::R;
      } else if (inside & strongL) {
        const Bits before = (strongL | strongR) & Below<Bits>(open);
        direction = before && (strongL & Bit<Bits>(HighestBit(before))) ? C::L : C::R;
      } else {
        continue;
      }
      // Marks written on a bracket go with it.
      Bits brackets = Bit<Bits>(open) | Bit<Bits>(close);
      if (marks) brackets = FillUp(Bit<Bits>(open), marks) | FillUp(Bit<Bits>(close), marks);
      if (direction == C::L) {
        strongL |= brackets;
        strongR &= ~brackets;
      } else {
        strongR |= brackets;
        strongL &= ~brackets;
      }
    }
  }

  // N1, N2: neutrals between two Latin pieces are Latin; all others read right to left.
  Bits leftToRight = strongL | EN | AN;
  if (strongL) {
    const Bits neutral = line & ~(strongL | strongR);
    leftToRight |= neutral & FillUp(strongL, neutral) & FillDown(strongL, neutral);
  }
  // L1: white space and invisible controls at the end of the line go back to the paragraph's.
  const Bits blank = spaces | invisible;
  if (blank & Bit<Bits>(n - 1)) leftToRight &= ~FillDown(Bit<Bits>(n - 1), blank);
  leftToRightOut[0] = LowWord(leftToRight);
  if constexpr (sizeof(Bits) > 8) leftToRightOut[1] = HighWord(leftToRight);
  return true;
}

}  // namespace

bool ResolveLineRunsOnBits(const char32_t* cps, const BidiClass* own, size_t n, uint64_t leftToRight[2]) {
  leftToRight[0] = leftToRight[1] = 0;
  if (n == 0) return true;
  if (n <= kBitsWide<uint64_t>) return ResolveOnBits<uint64_t>(cps, own, n, leftToRight);
  if (n <= kBitsWide<Wide>) return ResolveOnBits<Wide>(cps, own, n, leftToRight);
  return false;
}

bool ResolveLineLevelsOnBits(const char32_t* cps, const BidiClass* own, size_t n, uint8_t* levels) {
  if (n == 0) return true;
  uint64_t leftToRight[2];
  if (!ResolveLineRunsOnBits(cps, own, n, leftToRight)) return false;
  static_assert(std::endian::native == std::endian::little, "levels are spread a byte of bits at a time");
  uint8_t spread[kBitsWide<Wide>];
  for (size_t byte = 0; byte * 8 < n; ++byte) {
    const uint64_t eight = kLevelsOfByte[static_cast<uint8_t>(leftToRight[byte / 8] >> (8 * (byte % 8)))];
    std::memcpy(spread + 8 * byte, &eight, 8);
  }
  std::memcpy(levels, spread, n);
  return true;
}

#else

bool ResolveLineRunsOnBits(const char32_t*, const BidiClass*, size_t, uint64_t*) { return false; }
bool ResolveLineLevelsOnBits(const char32_t*, const BidiClass*, size_t, uint8_t*) { return false; }

#endif

}  // namespace text::detail
