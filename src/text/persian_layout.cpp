#include "text/persian_layout.h"

#include <algorithm>
#include <iterator>

#include "text/persian_bidi_table.h"
#include "text/persian_buffer.h"
#include "text/persian_layout_rules.h"

namespace text {
namespace {

using C = BidiClass;
using detail::BracketOf;
using detail::CanonicalBracket;
using detail::kLineInline;
using detail::kLtr;
using detail::kMaxBracketDepth;
using detail::kRtl;

bool IsNeutral(C c) { return c == C::B || c == C::S || c == C::WS || c == C::ON; }

// The direction a resolved class pulls its neutral neighbours: numbers count as right to left.
C StrongDirection(C c) { return c == C::L ? C::L : C::R; }

// The weak types after the first three rules (ResolveLevels applies those as it leaves the
// invisible controls out): numbers, their separators and terminators (rules W4 to W7).
void ResolveWeak(C* t, size_t m) {
  // W4 to W7: one separator between two numbers of a kind joins them; terminators next to a
  // European number belong to it; other separators are punctuation; European digits after
  // Latin text are Latin.
  // The rules apply one after the other over the whole line, so the separator rule sees the
  // previous character as it was before terminators joined numbers.
  C previous = C::R;
  C lastStrong = C::R;
  auto settle = [&](size_t k, C c) {
    if (c == C::L || c == C::R) lastStrong = c;
    t[k] = c == C::EN && lastStrong == C::L ? C::L : c;
  };
  for (size_t k = 0; k < m; ++k) {
    const C c = t[k];
    if (c == C::ET) {
      size_t e = k;
      while (e < m && t[e] == C::ET) ++e;
      const C as = previous == C::EN || (e < m && t[e] == C::EN) ? C::EN : C::ON;
      for (; k < e; ++k) settle(k, as);
      previous = C::ET;
      --k;
      continue;
    }
    const C next = k + 1 < m ? t[k + 1] : C::ON;
    C resolved = c;
    if ((c == C::ES || c == C::CS) && previous == C::EN && next == C::EN) {
      resolved = C::EN;
    } else if (c == C::CS && previous == C::AN && next == C::AN) {
      resolved = C::AN;
    }
    previous = resolved;
    settle(k, resolved == C::ES || resolved == C::CS ? C::ON : resolved);
  }
}

// Paired brackets (rule N0): a pair takes the direction of the text it encloses, or, when that
// is only of the other direction, the direction of the text before it.
void ResolveBrackets(const char32_t* cps, const uint32_t* pos, const C* own, C* t, size_t m) {
  struct Open {
    char32_t close;
    size_t at;
  };
  Open stack[kMaxBracketDepth];
  size_t depth = 0;
  struct Pair {
    uint32_t open, close;
    bool operator<(const Pair& o) const { return open < o.open; }
  };
  detail::Buffer<Pair, kLineInline / 2> pairs(m / 2 + 1);
  size_t count = 0;
  for (size_t k = 0; k < m; ++k) {
    if (t[k] != C::ON) continue;
    const char32_t cp = CanonicalBracket(cps[pos[k]]);
    const detail::BidiBracket* b = BracketOf(cp);
    if (!b) continue;
    if (b->open) {
      if (depth == kMaxBracketDepth) break;
      stack[depth++] = {CanonicalBracket(b->pair), k};
      continue;
    }
    for (size_t s = depth; s > 0; --s) {
      if (stack[s - 1].close == cp) {
        pairs[count++] = {static_cast<uint32_t>(stack[s - 1].at), static_cast<uint32_t>(k)};
        depth = s - 1;
        break;
      }
    }
  }
  std::sort(pairs.data(), pairs.data() + count);

  for (size_t p = 0; p < count; ++p) {
    const auto [open, close] = pairs[p];
    bool rtlInside = false, ltrInside = false;
    for (size_t k = open + 1; k < close && !rtlInside; ++k) {
      if (IsNeutral(t[k])) continue;
      (StrongDirection(t[k]) == C::R ? rtlInside : ltrInside) = true;
    }
    C direction;
    if (rtlInside) {
      direction = C::R;
    } else if (ltrInside) {
      C before = C::R;
      for (size_t k = open; k > 0; --k) {
        if (!IsNeutral(t[k - 1])) {
          before = StrongDirection(t[k - 1]);
          break;
        }
      }
      direction = before;
    } else {
      continue;
    }
    // Marks written on a bracket go with it.
    for (size_t at : {open, close}) {
      t[at] = direction;
      for (size_t k = at + 1; k < m && own[pos[k]] == C::NSM; ++k) t[k] = direction;
    }
  }
}

// Runs of neutrals (rules N1, N2): between two pieces of one direction they take it, otherwise
// the paragraph's, right to left.
void ResolveNeutrals(C* t, size_t m) {
  C before = C::R;
  for (size_t k = 0; k < m;) {
    if (!IsNeutral(t[k])) {
      before = StrongDirection(t[k]);
      ++k;
      continue;
    }
    size_t e = k;
    while (e < m && IsNeutral(t[e])) ++e;
    const C after = e < m ? StrongDirection(t[e]) : C::R;
    const C direction = before == after ? before : C::R;
    for (; k < e; ++k) t[k] = direction;
  }
}

void ResolveLevels(const char32_t* cps, const C* own, size_t n, bool hasBrackets, uint8_t* levels) {
  // The invisible controls take no part in resolving the others; most lines have none, and
  // then the positions need no map. On the way, rules W1 to W3: a mark takes its base's
  // class; digits after an Arabic-script letter are Arabic numbers; Arabic-script letters
  // then count as right-to-left letters.
  detail::Buffer<C, kLineInline> t(n);
  detail::Buffer<uint32_t, kLineInline> pos(n);
  size_t m = 0;
  bool separators = false;
  C before = C::R;  // the start of the line counts as right to left
  C lastStrong = C::R;
  for (size_t i = 0; i < n; ++i) {
    const C given = own[i];
    separators |= given == C::S || given == C::B;
    if (given == C::BN) continue;
    C c = given == C::NSM ? before : given;
    before = c;
    if (c == C::L || c == C::R || c == C::AL) lastStrong = c;
    if (c == C::EN && lastStrong == C::AL) c = C::AN;
    if (c == C::AL) c = C::R;
    t[m] = c;
    pos[m++] = static_cast<uint32_t>(i);
  }
  ResolveWeak(t.data(), m);
  if (hasBrackets) ResolveBrackets(cps, pos.data(), own, t.data(), m);
  ResolveNeutrals(t.data(), m);

  if (m == n) {
    for (size_t i = 0; i < n; ++i) levels[i] = t[i] == C::R ? kRtl : kLtr;
  } else {
    // An invisible control sits at the level of the character before it; at the start of
    // the line, at the paragraph's.
    uint8_t level = kRtl;
    for (size_t i = 0, k = 0; i < n; ++i) {
      if (k < m && pos[k] == i) level = t[k++] == C::R ? kRtl : kLtr;
      levels[i] = level;
    }
  }

  // Tabs, and white space before a tab or at the end of the line, go back to the paragraph's
  // direction (rule L1). Without tabs only the end of the line is looked at.
  bool trailing = true;
  for (size_t i = n; i > 0 && (trailing || separators); --i) {
    const C c = own[i - 1];
    if (c == C::S || c == C::B) {
      levels[i - 1] = kRtl;
      trailing = true;
    } else if (trailing && (c == C::WS || c == C::BN)) {
      levels[i - 1] = kRtl;
    } else {
      trailing = false;
    }
  }
}

}  // namespace

BidiClass BidiClassOf(char32_t cp) {
  if (cp < detail::kBidiLowEnd) return static_cast<C>(detail::kBidiLow[cp]);
  if (cp >= detail::kBidiFormsFirst && cp <= detail::kBidiFormsLast) {
    return static_cast<C>(detail::kBidiForms[cp - detail::kBidiFormsFirst]);
  }
  if (cp >= detail::kBidiPunctuationFirst && cp <= detail::kBidiPunctuationLast) {
    return static_cast<C>(detail::kBidiPunctuation[cp - detail::kBidiPunctuationFirst]);
  }
  const auto* it = std::upper_bound(std::begin(detail::kBidiRanges), std::end(detail::kBidiRanges), cp,
                                    [](char32_t c, const detail::BidiRange& r) { return c < r.first; });
  return it == std::begin(detail::kBidiRanges) ? C::L : std::prev(it)->cls;
}

char32_t MirroredChar(char32_t cp) {
  if (cp < 0x80) {
    switch (cp) {
      case '(': return ')';
      case ')': return '(';
      case '<': return '>';
      case '>': return '<';
      case '[': return ']';
      case ']': return '[';
      case '{': return '}';
      case '}': return '{';
      default: return cp;
    }
  }
  // Arabic letters and their presentation forms are never mirrored: the common case.
  if ((cp >= 0x0600 && cp < 0x0700) || (cp >= 0xFB50 && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF)) return cp;
  const auto* end = std::end(detail::kBidiMirrors);
  const auto* it = std::lower_bound(std::begin(detail::kBidiMirrors), end, cp,
                                    [](const detail::BidiMirror& m, char32_t c) { return m.ch < c; });
  return it != end && it->ch == cp ? it->mirror : cp;
}

BidiClass LayoutClassOf(char32_t cp) {
  const C c = BidiClassOf(cp);
  switch (c) {
    case C::LRE: case C::LRO: case C::RLE: case C::RLO: case C::PDF:
      return C::BN;
    case C::LRI: case C::RLI: case C::FSI: case C::PDI:
      return C::ON;
    default:
      return c;
  }
}

void LayOutLine(const char32_t* line, size_t n, char32_t* visual, uint8_t* levelsOut) {
  detail::Buffer<C, kLineInline> own(n);
  detail::Buffer<uint8_t, kLineInline> levelBuffer(levelsOut ? 0 : n);
  uint8_t* levels = levelsOut ? levelsOut : levelBuffer.data();
  bool leftToRightPieces = false, hasNeutrals = false;
  for (size_t i = 0; i < n; ++i) {
    own[i] = LayoutClassOf(line[i]);
    leftToRightPieces |= own[i] == C::L || own[i] == C::EN || own[i] == C::AN;
    hasNeutrals |= own[i] == C::ON;
  }
  // Without Latin letters or digits every character reads right to left, whatever the
  // punctuation.
  if (leftToRightPieces) {
    detail::ResolveLineLevels(line, own.data(), n, hasNeutrals, levels);
  } else {
    std::fill(levels, levels + n, kRtl);
  }
  size_t out = 0;
  detail::PutInVisualOrder(own.data(), levels, n, [&](size_t k, bool atRightToLeft) {
    visual[out++] = atRightToLeft && own[k] == C::ON ? MirroredChar(line[k]) : line[k];
  });
}

namespace detail {

void ResolveLineLevels(const char32_t* line, const BidiClass* own, size_t n, bool hasNeutrals, uint8_t* levels) {
  if (ResolveLineLevelsOnBits(line, own, n, levels) || ResolveLineLevelsInOnePass(line, own, n, levels)) return;
  ResolveLevels(line, own, n, hasNeutrals, levels);
}

void ResolveLineLevelsInFull(const char32_t* line, const BidiClass* own, size_t n, uint8_t* levels) {
  ResolveLevels(line, own, n, true, levels);
}

}  // namespace detail

}  // namespace text
