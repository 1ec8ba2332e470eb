#include "text/persian_one_pass.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/persian_buffer.h"
#include "text/persian_glyph.h"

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
constexpr auto kBackwardLigatures = Backwards(kPackedLigatures<Utf8>);

}  // namespace

// The display form of a text without Latin letters, digits or marks (most Persian lines),
// in one pass: every character reads right to left, so the text comes out backwards (which
// also puts its lines in their order) and each letter is shaped as soon as the character after
// it is known, written from the end of the buffer towards its start. Gives nothing as soon as
// a character needs the full layout, and for anything
// the pass does not decode itself (damaged UTF-8, characters from U+0800 on outside the general
// punctuation): the full path handles those.
//
// One plain loop that calls nothing, so that all its state stays in registers.
std::optional<std::string> DisplayRightToLeftOnly(std::string_view str) {
  const auto* const bytes = reinterpret_cast<const unsigned char*>(str.data());
  const size_t size = str.size();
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
  // The character waiting for the one after it: how it joins (0 while nothing waits), its glyph,
  // or when it is shaped its forms, and whether the character before it lets it join.
  uint32_t waiting = 0;
  BackGlyph waitingGlyph = 0;
  const std::array<BackGlyph, 4>* waitingForms = nullptr;
  uint32_t before = 0;
  for (size_t i = 0; i < size;) {
    const uint32_t lead = bytes[i];
    char32_t cp;
    BackGlyph glyph;
    if (lead < 0x80) {
      cp = lead;
      glyph = BackGlyph{lead << 24} | BackGlyph{1} << 32;
      ++i;
    } else {
      uint32_t second, third;
      NextTwo(bytes, i, size, second, third);
      if (lead >= 0xC2 && lead <= 0xDF && IsTrail(second)) {
        cp = (lead & 0x1F) << 6 | (second & 0x3F);
        glyph = BackGlyph{lead << 16 | second << 24} | BackGlyph{2} << 32;
        i += 2;
      } else {
        // Only the general punctuation is looked up here among the three-byte characters.
        if (lead != 0xE2 || !IsTrail(second) || !IsTrail(third)) return std::nullopt;
        cp = (lead & 0x0F) << 12 | (second & 0x3F) << 6 | (third & 0x3F);
        glyph = BackGlyph{lead << 8 | second << 16 | third << 24} | BackGlyph{3} << 32;
        i += 3;
      }
    }
    const CharInfo info = kCharInfo[CharInfoIndex(cp)];
    if (info.layout & kNeedsLayout) return std::nullopt;
    // Mirrored at a right-to-left place.
    if (info.mirror != 0) glyph = Backwards(Utf8::Pack(cp + info.mirror));
    const uint32_t joining = info.joining;
    // The waiting character's glyph, now that the one after it is known.
    if (waiting & kShaped) {
      if ((waiting & kLam) && (joining & kAlef)) {
        // The lam and this alef become their ligature, which waits as a letter of fixed form.
        waiting = joining & ~uint32_t{kShaped};
        waitingGlyph = kBackwardLigatures[cp - kFirstLetter][before];
        continue;
      }
      write((*waitingForms)[before | (joining & kOffersPrevious ? 2u : 0u)]);
    } else {
      write(waitingGlyph);
    }
    before = waiting & kOffersNext ? 1u : 0u;
    waiting = joining;
    waitingGlyph = glyph;
    if (joining & kShaped) waitingForms = &kBackwardForms[cp - kFirstLetter];
  }
  // The last character, as if a space followed it.
  write(waiting & kShaped ? (*waitingForms)[before] : waitingGlyph);
  // A new string rather than an assignment, which would first check whether its source lies in
  // the string itself.
  return std::string(p, static_cast<size_t>(end - p));
}

// Whether the text holds a Latin letter or an ASCII digit, which the one pass would give up on
// when it meets them: looked for sixteen bytes at a time, so that a mixed line goes straight to
// the full path instead of being read up to there twice.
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

}  // namespace text::detail
