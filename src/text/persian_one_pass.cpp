#include "text/persian_one_pass.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <type_traits>

#include "text/persian_bidi_table.h"
#include "text/persian_buffer.h"
#include "text/persian_glyph.h"
#include "text/persian_layout.h"

namespace text::detail {
namespace {

// A glyph as the one pass writes it, from the end of its buffer towards the start: its bytes
// in the top of the low word, so that a store of that word ends where the glyph ends, and how
// many they are in the high word: one register.
using BackGlyph = uint64_t;

constexpr BackGlyph Backwards(Glyph glyph) {
  const auto units = static_cast<uint32_t>(glyph);
  const auto count = static_cast<uint32_t>(glyph >> 32);
  return MakeGlyph(count == 4 ? units : units << (32 - 8 * count), count);
}

// The forms and the lam-alef ligatures of every letter, as the one pass writes them.
template <size_t kForms>
constexpr auto Backwards(const std::array<std::array<Glyph, kForms>, kLetters>& forward) {
  std::array<std::array<BackGlyph, kForms>, kLetters> backward{};
  for (size_t r = 0; r < kLetters; ++r) {
    for (size_t f = 0; f < kForms; ++f) backward[r][f] = Backwards(forward[r][f]);
  }
  return backward;
}
constexpr auto kBackwardForms = Backwards(kPackedForms<Utf8>);

// What the one pass writes for each character of the table, four glyphs a character by (the
// character before lets it join) | (the character after joins to it) << 1: a letter's four
// forms, and four times the glyph of any other character, mirrored (every character it writes
// reads right to left), so that writing the waiting character is one lookup whatever it is.
using BackForms = std::array<BackGlyph, 4>;
constexpr auto kBackForms = [] {
  std::array<BackGlyph, 4 * kCharInfoSize> forms{};
  for (size_t at = 0; at + 1 < kCharInfoSize; ++at) {
    const char32_t cp = at < kCharInfoPunctuation ? static_cast<char32_t>(at)
                                                  : kBidiPunctuationFirst + static_cast<char32_t>(at - kCharInfoPunctuation);
    const CharInfo info = kCharInfo[at];
    for (size_t f = 0; f < 4; ++f) {
      forms[4 * at + f] = (info.joining & kShaped) ? kBackwardForms[cp - kFirstLetter][f]
                                                   : Backwards(Utf8::Pack(cp + info.mirror));
    }
  }
  return forms;
}();

// The lam-alef ligature that waits for the character after it, by alef: it takes its form by
// the character before the lam alone.
constexpr auto kBackLigatures = [] {
  const auto ligatures = Backwards(kPackedLigatures<Utf8>);
  std::array<BackForms, kLetters> forms{};
  for (size_t r = 0; r < kLetters; ++r) forms[r] = {ligatures[r][0], ligatures[r][1], ligatures[r][0], ligatures[r][1]};
  return forms;
}();

// What waits before the first character: nothing.
constexpr BackForms kNothing{};

// An ASCII character as the one pass writes it: mirrored. No ASCII character is shaped, joins,
// or is one the pass cannot take.
constexpr auto kMirroredAscii = [] {
  std::array<unsigned char, 0x80> mirrored{};
  for (unsigned c = 0; c < 0x80; ++c) mirrored[c] = static_cast<unsigned char>(c + kCharInfo[c].mirror);
  return mirrored;
}();
static_assert([] {
  for (unsigned c = 0; c < 0x80; ++c) {
    if (kCharInfo[c].joining != 0 || (kCharInfo[c].layout & kLeavesOnePass)) return false;
  }
  return true;
}());

// A line with left-to-right pieces is read in the same one pass, which keeps of each character
// what its levels are worked out from. Such a line has at most kMaxLevelChars characters, and
// so at most three times as many bytes (the pass takes no longer characters).
constexpr size_t kMaxLevelChars = 128;
constexpr size_t kMaxLevelBytes = 3 * kMaxLevelChars;
struct LevelChars {
  BidiClass classes[kMaxLevelBytes];
  char32_t cps[kMaxLevelBytes];
  const unsigned char* next[kMaxLevelBytes];  // where the character after each starts in the text
  char* outAt[kMaxLevelBytes];                // where what the characters before it wrote starts
};

// A left-to-right piece goes back in its own order as the bytes it has in the text: none of its
// characters is shaped (only Arabic-script letters are, and they read right to left), and the
// mirror of any character is as long as it is.
constexpr bool PiecesKeepTheirBytes() {
  for (size_t k = 0; k < kCharInfoSize; ++k) {
    if ((kCharInfo[k].joining & kShaped) && kCharInfo[k].cls != BidiClass::AL) return false;
  }
  for (const BidiMirror& m : kBidiMirrors) {
    const size_t at = CharInfoIndex(m.ch);
    if (at != kNotInTable && Utf8::Pack(m.ch) >> 32 != Utf8::Pack(m.ch + kCharInfo[at].mirror) >> 32) return false;
  }
  return true;
}
static_assert(PiecesKeepTheirBytes());

// Copies a few bytes (a piece of a line) without a call: in words that overlap at the ends,
// never past the end of either side.
[[gnu::always_inline]] inline void CopyShort(char* to, const unsigned char* from, size_t length) {
  auto copy = [&]<class Word>(Word) __attribute__((always_inline)) {
    for (size_t k = 0; k + sizeof(Word) < length; k += sizeof(Word)) {
      Word w;
      std::memcpy(&w, from + k, sizeof w);
      std::memcpy(to + k, &w, sizeof w);
    }
    Word w;
    std::memcpy(&w, from + length - sizeof w, sizeof w);
    std::memcpy(to + length - sizeof w, &w, sizeof w);
  };
  if (length >= 8) {
    copy(uint64_t{});
  } else if (length >= 4) {
    copy(uint32_t{});
  } else {
    for (size_t k = 0; k < length; ++k) to[k] = static_cast<char>(from[k]);
  }
}

template <bool kWithLevels>
std::optional<std::string> OnePass(std::string_view str);

// The display form of a line in one pass: it is read from its start and written from the end
// of the buffer towards the start, every character as if it read right to left (which for a
// Persian text is all of it, and also puts its lines in their order), each letter shaped as
// soon as the character after it is known. A line with Latin letters or digits is read with
// kWithLevels: its levels are then worked out from what the pass kept, and each left-to-right
// piece is put back in its own order. Gives nothing for anything the pass does not take (a
// mark other than a tanween on a letter of a line without levels, damaged UTF-8, characters from U+0800 on outside the general punctuation, a mixed text
// of several lines, with a tab or of more than kMaxLevelChars characters): the full path
// handles those.
//
// One plain loop that calls nothing, so that all its state stays in registers.
template <bool kWithLevels>
std::optional<std::string> OnePass(std::string_view str) {
  const auto* const bytes = reinterpret_cast<const unsigned char*>(str.data());
  const size_t size = str.size();
  if (kWithLevels && size > kMaxLevelBytes) return std::nullopt;
  // Four bytes for every byte of input are more than enough, and four more before the start,
  // since each glyph is stored as a whole word that ends where the glyph ends.
  constexpr size_t kSlack = 4;
  Buffer<char, 4 * kInline + kSlack> buffer(4 * size + kSlack);
  char* const end = buffer.data() + 4 * size + kSlack;
  char* p = end;
  auto write = [&p](BackGlyph glyph) __attribute__((always_inline)) {
    const auto word = static_cast<uint32_t>(glyph);
    std::memcpy(p - 4, &word, 4);
    p -= glyph >> 32;
  };
  // Without levels, a left-to-right character sends the line to the pass with them.
  constexpr uint8_t kGivesUp = kWithLevels ? kLeavesOnePass : kLeavesOnePass | kNeedsLevels;
  // Kept only for the levels: a line without them needs no room for it.
  struct Nothing {};
  std::conditional_t<kWithLevels, LevelChars, Nothing> kept;
  size_t n = 0;
  // A character just read, whose output (if any yet) has been written, with where the next one
  // starts.
  auto keep = [&](BidiClass cls, char32_t cp, const unsigned char* next) __attribute__((always_inline)) {
    if constexpr (kWithLevels) {
      kept.classes[n] = cls;
      kept.cps[n] = cp;
      kept.next[n] = next;
      kept.outAt[n] = p;
      ++n;
    }
  };
  // The character waiting for the one after it: how it joins, and its forms from the one for
  // whether the character before it lets it join, so that the character after it picks one by
  // whether it joins to it (kOffersPrevious: 0 or 2).
  uint32_t waiting = 0;
  const BackGlyph* waitingForms = kNothing.data();
  bool waitingIsLetter = false;  // the waiting character is a letter a mark may sit on
  const unsigned char* const stop = bytes + size;
  for (const unsigned char* q = bytes; q < stop;) {
    uint32_t lead = *q;
    if (lead < 0x80) {
      // A stretch of ASCII (the spaces between Persian words, most of a mixed line): none of it
      // is shaped or lets a letter join it, so the waiting character takes the form it takes
      // before a space, and each character is written as soon as it is read.
      write(waitingForms[0]);
      do {
        const CharInfo info = kCharInfo[lead];
        if (!kWithLevels && (info.layout & kNeedsLevels)) return OnePass<true>(str);
        ++q;
        keep(info.cls, lead, q);
        *--p = static_cast<char>(kMirroredAscii[lead]);
      } while (q < stop && (lead = *q) < 0x80);
      waiting = 0;
      waitingForms = kNothing.data();
      waitingIsLetter = false;
      continue;
    }
    char32_t cp;
    size_t at;
    const uint32_t second = q + 1 < stop ? q[1] : 0;
    if (lead - 0xC2 <= 0xDF - 0xC2 && IsTrail(second)) {
      cp = (lead << 6) + second - (0xC0 << 6 | 0x80);
      at = cp;
      q += 2;
    } else {
      // Only the general punctuation is looked up here among the three-byte characters.
      const uint32_t third = q + 2 < stop ? q[2] : 0;
      if (lead != 0xE2 || !IsTrail(second) || !IsTrail(third)) return std::nullopt;
      cp = (lead & 0x0F) << 12 | (second & 0x3F) << 6 | (third & 0x3F);
      at = CharInfoIndex(cp);
      q += 3;
    }
    const CharInfo info = kCharInfo[at];
    if (info.layout & kGivesUp) {
      if (!kWithLevels && !(info.layout & kLeavesOnePass)) return OnePass<true>(str);
      return std::nullopt;
    }
    if (info.layout & kMarkAfterLetter) [[unlikely]] {
      // A tanween right after a letter: the mark, then the letter before it in the buffer, so
      // that it comes after its letter; the letter takes its form as before a character that
      // joins nothing, and nothing joins to the letter through the mark. Anywhere else (or in
      // a line with levels), the full path places it.
      if (kWithLevels || !waitingIsLetter) return std::nullopt;
      write(kBackForms[4 * at]);
      write(waitingForms[0]);
      waiting = 0;
      waitingForms = kNothing.data();
      waitingIsLetter = false;
      continue;
    }
    waitingIsLetter = info.cls == BidiClass::AL;
    const uint32_t joining = info.joining;
    if ((waiting & kLam) && (joining & kAlef)) [[unlikely]] {
      // The lam and this alef become their ligature, which waits as a letter of fixed form (by
      // whether the character before the lam lets it join, which the lam's forms were taken by).
      const auto before = static_cast<size_t>(waitingForms - kBackForms.data()) & kOffersNext;
      waitingForms = kBackLigatures[cp - kFirstLetter].data() + before;
    } else {
      // The waiting character's glyph, now that the one after it is known.
      write(waitingForms[joining & kOffersPrevious]);
      waitingForms = kBackForms.data() + 4 * at + (waiting & kOffersNext);
    }
    waiting = joining;
    keep(info.cls, cp, q);
  }
  // The last character, as if a space followed it.
  write(waitingForms[0]);
  if constexpr (kWithLevels) {
    // The levels stop at a line break or a tab, and at kMaxLevelChars: such lines take the full
    // path.
    uint64_t leftToRight[2];
    // kept holds n characters, all the resolver reads; gcc, seeing the resolver in the same
    // unity batch, counts the rest of the arrays, left unwritten on purpose, as read too.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
    if (!ResolveLineRunsOnBits(kept.cps, kept.classes, n, leftToRight)) return std::nullopt;
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    for (size_t word = 0; 64 * word < n; ++word) {
      for (uint64_t rest = leftToRight[word]; rest;) {
        const auto first = static_cast<size_t>(__builtin_ctzll(rest));
        const uint64_t fromFirst = ~(rest >> first);
        size_t last = fromFirst ? first + static_cast<size_t>(__builtin_ctzll(fromFirst)) : 64;
        rest = last == 64 ? 0 : rest & (~uint64_t{0} << last);
        // A piece that goes on into the next word ends there.
        if (word == 0 && last == 64) {
          const uint64_t next = ~leftToRight[1];
          last = next ? 64 + static_cast<size_t>(__builtin_ctzll(next)) : 128;
          leftToRight[1] &= last == 128 ? 0 : ~uint64_t{0} << (last - 64);
        }
        const size_t s = 64 * word + first, e = std::min(n, 64 * word + last);
        const unsigned char* const from = s == 0 ? bytes : kept.next[s - 1];
        const auto length = static_cast<size_t>(kept.next[e - 1] - from);
        CopyShort(kept.outAt[s] - length, from, length);
      }
    }
  }
  // A new string rather than an assignment, which would first check whether its source lies in
  // the string itself.
  return std::string(p, static_cast<size_t>(end - p));
}

// Whether the text holds a Latin letter or an ASCII digit, which send the one pass without
// levels to the one with them: looked for sixteen bytes at a time.
bool HasAsciiLetterOrDigit(std::string_view str) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(str.data());
  const size_t size = str.size();
#if defined(__SSE2__)
  auto any = [](__m128i b) {
    // Shifted so that each range starts at -128, where a signed comparison finds it.
    const __m128i digit = _mm_cmplt_epi8(_mm_add_epi8(b, _mm_set1_epi8(static_cast<char>(0x80 - '0'))),
                                         _mm_set1_epi8(static_cast<char>(0x80 + 10)));
    const __m128i letter = _mm_cmplt_epi8(_mm_add_epi8(_mm_or_si128(b, _mm_set1_epi8(0x20)), _mm_set1_epi8(static_cast<char>(0x80 - 'a'))),
                                          _mm_set1_epi8(static_cast<char>(0x80 + 26)));
    return _mm_movemask_epi8(_mm_or_si128(digit, letter)) != 0;
  };
  if (size >= 16) {
    for (size_t i = 0; i + 16 < size; i += 16) {
      if (any(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i)))) return true;
    }
    // The last sixteen, overlapping the block before.
    return any(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + size - 16)));
  }
#endif
  for (size_t i = 0; i < size; ++i) {
    const unsigned char b = bytes[i];
    if ((b >= '0' && b <= '9') || ((b | 0x20) >= 'a' && (b | 0x20) <= 'z')) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> DisplayInOnePass(std::string_view str) {
  // A longer mixed line is told before it is read, so that it is not read up to its first Latin
  // letter or digit twice; for a short label, looking would cost more than that.
  if (str.size() > 32 && HasAsciiLetterOrDigit(str)) return OnePass<true>(str);
  return OnePass<false>(str);
}

}  // namespace text::detail
