#include "text/persian_char.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/utf8.h"
#include "text/persian_bidi_table.h"
#include "text/persian_buffer.h"
#include "text/persian_char_info.h"
#include "text/persian_char_table.h"
#include "text/persian_glyph.h"
#include "text/persian_layout.h"
#include "text/persian_one_pass.h"

namespace text {
namespace {

using detail::CharInfo;
using detail::Glyph;
using detail::IsTrail;
using detail::kPackedForms;
using detail::kPackedLigatures;
using detail::MakeGlyph;
using detail::NextTwo;
using detail::Utf16;
using detail::Utf8;
using detail::Write;

using detail::kInline;

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
// Where the piece that ends at character k - 1 of a line starts: the first of the characters
// before k that all read in its direction, by the set of left-to-right characters (up to 128,
// bit k of word k / 64), a word at a time.
[[gnu::always_inline]] inline size_t PieceStart(const uint64_t leftToRight[2], size_t k) {
  const size_t last = k - 1;
  const uint64_t flip = (leftToRight[last / 64] >> (last % 64) & 1) ? ~uint64_t{0} : 0;
  // The characters below k in its word that read the other way.
  const uint64_t low = last % 64 == 63 ? ~uint64_t{0} : (uint64_t{1} << (last % 64 + 1)) - 1;
  uint64_t other = (leftToRight[last / 64] ^ flip) & low;
  if (other) return 64 * (last / 64) + 64 - static_cast<size_t>(__builtin_clzll(other));
  if (last < 64) return 0;
  other = leftToRight[0] ^ flip;
  return other ? 64 - static_cast<size_t>(__builtin_clzll(other)) : 0;
}

[[gnu::noinline]] CharInfo InfoOutsideTable(char32_t cp) {
  const BidiClass cls = LayoutClassOf(cp);
  const bool mirrored = cls == BidiClass::ON && MirroredChar(cp) != cp;
  return {cls, 0, 0, static_cast<uint8_t>(detail::kLeavesOnePass | (mirrored ? detail::kMirroredOutsideTable : 0))};
}

// Only characters the table does not hold cost a call.
[[gnu::always_inline]] inline CharInfo InfoOf(char32_t cp) {
  const size_t index = detail::CharInfoIndex(cp);
  if (index == detail::kNotInTable) [[unlikely]] return InfoOutsideTable(cp);
  return detail::kCharInfo[index];
}

// Decodes UTF-8 into `append`. Stretches of ASCII go in whole; other well-formed sequences of
// the scripts the game writes are decoded in an inner loop that calls nothing, so that what
// `append` keeps stays in registers; anything else (damage, which the full decoder marks with
// U+FFFD, and characters the table does not hold) is taken outside it.
template <class Appender>
[[gnu::always_inline]] inline void DecodeUtf8(std::string_view str, Appender& append) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(str.data());
  const size_t size = str.size();
  for (size_t i = 0; i < size;) {
    while (i < size) {
      // Bytes are read into whole words, so that a byte kept aside never has to be read back
      // as a word (which the processor cannot forward from the store).
      const uint32_t lead = bytes[i];
      if (lead < 0x80) {
        i = append.AddAscii(bytes, i, size);
        continue;
      }
      uint32_t second, third;
      NextTwo(bytes, i, size, second, third);
      char32_t cp;
      Glyph glyph;
      size_t length;
      if (lead >= 0xC2 && lead <= 0xDF && IsTrail(second)) {
        cp = (lead & 0x1F) << 6 | (second & 0x3F);
        glyph = MakeGlyph(lead | second << 8, 2);
        length = 2;
      } else if (lead >= 0xE1 && lead <= 0xEF && lead != 0xED && IsTrail(second) && IsTrail(third)) {
        cp = (lead & 0x0F) << 12 | (second & 0x3F) << 6 | (third & 0x3F);
        glyph = MakeGlyph(lead | second << 8 | third << 16, 3);
        length = 3;
      } else {
        break;
      }
      const size_t index = detail::CharInfoIndex(cp);
      if (index == detail::kNotInTable) break;
      append.Add(cp, glyph, detail::kCharInfo[index]);
      i += length;
    }
    if (i == size) break;
    // The position goes to the decoder through a copy, so that it stays in a register.
    size_t at = i;
    const char32_t cp = platform::NextCodePoint(str, at);
    append.Add(cp, Utf8::Pack(cp), InfoOf(cp));
    i = at;
  }
}

// Where one conversion keeps its characters: in arrays of its own for the lines the game shows
// (so that they lie at known places on the stack and cost no register to reach), on the heap
// for long texts.
template <size_t kCapacity>
struct InlineStore {
  explicit InlineStore(size_t) {}
  char32_t cps[kCapacity];
  BidiClass classes[kCapacity];
  Glyph glyphs[kCapacity];
};

struct HeapStore {
  explicit HeapStore(size_t capacity)
      : cpsOwned(std::make_unique_for_overwrite<char32_t[]>(capacity)),
        classesOwned(std::make_unique_for_overwrite<BidiClass[]>(capacity)),
        glyphsOwned(std::make_unique_for_overwrite<Glyph[]>(capacity)),
        cps(cpsOwned.get()),
        classes(classesOwned.get()),
        glyphs(glyphsOwned.get()) {}
  std::unique_ptr<char32_t[]> cpsOwned;
  std::unique_ptr<BidiClass[]> classesOwned;
  std::unique_ptr<Glyph[]> glyphsOwned;
  char32_t* cps;
  BidiClass* classes;
  Glyph* glyphs;
};

// One conversion's characters, in logical order and shaped: the code points (which the layout
// reads for brackets and mirrors), their direction classes and the glyphs written.
template <class Store>
class Characters {
  // A bit of the classes met beside the classes: a character whose mirror the table does not know.
  static constexpr uint32_t kMetMirroredOutsideTable = 1u << 31;

 public:
  explicit Characters(size_t capacity) : store_(capacity) {}

  // Appends characters and shapes each letter as soon as the character after it is known:
  // the letter takes the form that fits its neighbours, and a lam with an alef right after it
  // becomes their ligature (which leaves one character less). Held in locals while a loop fills
  // it, so that its stores (of bytes, which may alias anything) do not make the compiler read
  // its state back from memory.
  template <class Encoding>
  struct Appender {
    char32_t* cps;
    BidiClass* classes;
    Glyph* glyphs;
    size_t size = 0;
    uint32_t classesMet = 0;  // bit c: the text holds a character of class c
    // The last letter still waiting for the character after it, in one word (few registers are
    // left in the loops that fill this): how it joins (0 while none waits), its row of the
    // letter table, and whether the character before it lets it join. It is the last character
    // before the short vowels that came since.
    uint32_t waiting = 0;
    static constexpr unsigned kRowShift = 8, kBeforeShift = 16;
    // Whether the last character that is not a short vowel lets a letter after it join, and
    // how many short vowels came since: one is looked past, a second one is not.
    uint32_t offersNext = 0;
    uint32_t vowels = 0;

    [[gnu::always_inline]] void Add(char32_t cp, Glyph glyph) { Add(cp, glyph, InfoOf(cp)); }

    [[gnu::always_inline]] void Add(char32_t cp, Glyph glyph, CharInfo info) {
      using namespace detail;
      const uint32_t joining = info.joining;
      classesMet |= 1u << static_cast<unsigned>(info.cls);
      if (info.layout & detail::kMirroredOutsideTable) [[unlikely]] classesMet |= kMetMirroredOutsideTable;
      if (joining & kTashkeel) {
        ++vowels;
        Put(cp, info.cls, glyph);
        return;
      }
      if (waiting & kShaped) {
        const uint32_t before = waiting >> kBeforeShift;
        if (vowels == 0 && (waiting & kLam) && (joining & kAlef)) {
          // Only a letter of the table is an alef; the bound says so to the compiler.
          glyphs[size - 1] = kPackedLigatures<Encoding>[std::min<size_t>(cp - kFirstLetter, kLetters - 1)][before];
          waiting = 0;
          offersNext = joining & kOffersNext;
          return;
        }
        const uint32_t joinsForward = vowels <= 1 && (joining & kOffersPrevious) ? 2u : 0u;
        glyphs[size - 1 - vowels] = kPackedForms<Encoding>[waiting >> kRowShift & 0xFF][before | joinsForward];
      }
      // Only a letter of the table is shaped, so its row fits.
      waiting = joining | ((joining & kShaped) ? (cp - kFirstLetter) << kRowShift : 0u) |
                (offersNext ? 1u : 0u) << kBeforeShift;
      offersNext = joining & kOffersNext;
      vowels = 0;
      Put(cp, info.cls, glyph);
    }

    // A stretch of ASCII characters, which are never shaped and let no letter join them (most of
    // a mixed line: Latin words, digits, spaces and punctuation): the waiting letter takes the
    // form it takes before a space, and the stretch is copied with its classes.
    // Gives where the stretch that starts at bytes[i] ends.
    [[gnu::always_inline]] size_t AddAscii(const unsigned char* bytes, size_t i, size_t size) {
      Finish();
      offersNext = 0;
      vowels = 0;
      for (; i < size && bytes[i] < 0x80; ++i) {
        const uint32_t c = bytes[i];
        const BidiClass cls = detail::kCharInfo[c].cls;
        classesMet |= 1u << static_cast<unsigned>(cls);
        Put(c, cls, MakeGlyph(c, 1));
      }
      return i;
    }

    // The last letter, as if a space followed the text.
    void Finish() {
      if (waiting & detail::kShaped) {
        glyphs[size - 1 - vowels] = kPackedForms<Encoding>[waiting >> kRowShift & 0xFF][waiting >> kBeforeShift];
      }
      waiting = 0;
    }

   private:
    [[gnu::always_inline]] void Put(char32_t cp, BidiClass cls, Glyph glyph) {
      cps[size] = cp;
      classes[size] = cls;
      glyphs[size] = glyph;
      ++size;
    }
  };
  template <class Encoding>
  Appender<Encoding> Append() {
    return {store_.cps, store_.classes, store_.glyphs, size_, classesMet_};
  }
  template <class Encoding>
  void Appended(Appender<Encoding>& appender) {
    appender.Finish();
    size_ = appender.size;
    classesMet_ = appender.classesMet;
  }

  const char32_t* cps() { return store_.cps; }
  const BidiClass* classes() { return store_.classes; }
  const Glyph* glyphs() { return store_.glyphs; }
  size_t size() const { return size_; }
  bool Has(BidiClass c) const { return (classesMet_ >> static_cast<unsigned>(c) & 1u) != 0; }
  // Whether the text holds a character whose mirror the table does not know.
  bool HasMirroredOutsideTable() const { return (classesMet_ & kMetMirroredOutsideTable) != 0; }

 private:
  Store store_;
  size_t size_ = 0;
  uint32_t classesMet_ = 0;
};

// The glyph drawn for `cp` (whose own glyph is `glyph`) at a right-to-left place.
template <class Encoding>
Glyph Mirrored(char32_t cp, Glyph glyph) {
  const char32_t mirror = MirroredChar(cp);
  return mirror != cp ? Encoding::Pack(mirror) : glyph;
}

// Calls use(chars) with room for `capacity` characters: on the stack for the lines the game
// shows, on the heap for long texts.
template <class Use>
auto WithCharacters(size_t capacity, Use&& use) {
  if (capacity <= kInline) {
    Characters<InlineStore<kInline>> chars(capacity);
    return use(chars);
  }
  Characters<HeapStore> chars(capacity);
  return use(chars);
}

// Writes the glyphs of `chars` in visual order to `out` (room for Encoding::kMaxUnits units a
// character) and gives the end of what was written. Each line is laid out on its own; the
// lines come out from the last to the first with a line feed between them: the order a plain
// reversal of the whole text gives, which the "$" line marks rely on.
template <class Encoding, class Chars>
typename Encoding::Unit* LayOut(Chars& chars, typename Encoding::Unit* out) {
  const char32_t* const cps = chars.cps();
  const BidiClass* const classes = chars.classes();
  const Glyph* const glyphs = chars.glyphs();
  const size_t n = chars.size();
  auto has = [&](BidiClass c) { return chars.Has(c); };
  using Unit = typename Encoding::Unit;
  auto put = [&](const char32_t* cps, const BidiClass* classes, const Glyph* glyphs, size_t k, bool atRightToLeft)
      __attribute__((always_inline)) {
    Glyph glyph = glyphs[k];
    // Brackets and other mirrored characters at right-to-left places are drawn mirrored.
    if (atRightToLeft && classes[k] == BidiClass::ON) glyph = Mirrored<Encoding>(cps[k], glyph);
    Write(out, glyph);
  };
  // Only a line with Latin letters or digits has left-to-right pieces.
  const bool resolve = has(BidiClass::L) || has(BidiClass::EN) || has(BidiClass::AN);
  if (!resolve && !has(BidiClass::NSM) && !has(BidiClass::ON)) {
    // No piece reads left to right, no mark sits on a letter and nothing is mirrored (most
    // Persian lines): the whole text read backwards, which also puts the lines in their order.
    Unit* o = out;
    for (size_t k = n; k > 0; --k) Write(o, glyphs[k - 1]);
    return o;
  }
  detail::Buffer<uint8_t, kInline> levels(resolve ? n : 0);
  size_t end = n;
  while (true) {
    size_t start = 0;
    if (has(BidiClass::B)) {
      start = end;
      while (start > 0 && cps[start - 1] != U'\n') --start;
    }
    const size_t length = end - start;
    const uint8_t* lineLevels = nullptr;
    const char32_t* const lineCps = cps + start;
    const BidiClass* const lineClasses = classes + start;
    const Glyph* const lineGlyphs = glyphs + start;
    uint64_t leftToRight[2];
    if (resolve && !has(BidiClass::NSM) && !chars.HasMirroredOutsideTable() &&
        detail::ResolveLineRunsOnBits(lineCps, lineClasses, length, leftToRight)) {
      // A piece at a time from the end of the line: a left-to-right piece in its own order, a
      // right-to-left one backwards.
      for (size_t k = length; k > 0;) {
        const size_t s = PieceStart(leftToRight, k);
        // The write position in a local of each loop, so that it stays in a register.
        Unit* o = out;
        if (leftToRight[(k - 1) / 64] >> ((k - 1) % 64) & 1) {
          for (size_t i = s; i < k; ++i) Write(o, lineGlyphs[i]);
        } else {
          for (size_t i = k; i > s; --i) {
            Glyph glyph = lineGlyphs[i - 1];
            // Brackets and other mirrored characters at right-to-left places are drawn mirrored.
            // Their mirrors are all in the table here, so this calls nothing.
            if (lineClasses[i - 1] == BidiClass::ON) [[unlikely]] {
              const char32_t cp = lineCps[i - 1];
              const int8_t mirror = detail::kCharInfo[detail::CharInfoIndex(cp)].mirror;
              if (mirror != 0) glyph = Encoding::Pack(cp + mirror);
            }
            Write(o, glyph);
          }
        }
        out = o;
        k = s;
      }
    } else {
      if (resolve) {
        detail::ResolveLineLevels(lineCps, lineClasses, length, has(BidiClass::ON), levels.data());
        lineLevels = levels.data();
      }
      detail::PutInVisualOrder(lineClasses, lineLevels, length, [&](size_t k, bool rtl) __attribute__((always_inline)) {
        put(lineCps, lineClasses, lineGlyphs, k, rtl);
      });
    }
    if (start == 0) break;
    *out++ = '\n';
    end = start - 1;
  }
  return out;
}

// Shapes and lays out `chars`, and gives the result as a string of the encoding.
template <class Encoding, class Chars>
std::basic_string<typename Encoding::Unit> Display(Chars& chars) {
  using Unit = typename Encoding::Unit;
  // A whole glyph word may be stored at the last character, so one more word of room.
  detail::Buffer<Unit, Encoding::kMaxUnits * (kInline + 1)> buffer(Encoding::kMaxUnits * (chars.size() + 1));
  Unit* const begin = buffer.data();
  const Unit* const end = LayOut<Encoding>(chars, begin);
  return std::basic_string<Unit>(begin, static_cast<size_t>(end - begin));
}

}  // namespace

PersianChar::PersianChar() : allchar(detail::kPersianCharTable) {}

int PersianChar::getCase(char16_t ch) const {
  if (ch < kFirstChar || ch > kLastChar) return NOTARABIC_CHAR;
  return allchar[ch - kFirstChar][1];
}

char16_t PersianChar::getShape(char16_t ch, int which_shape) const {
  if (ch < kFirstChar || ch > kLastChar || which_shape < 0 || which_shape > 3) return ch;
  return allchar[ch - kFirstChar][which_shape + 2];
}

std::u16string PersianChar::reshape(std::u16string_view Str) const {
  // Unit by unit: a surrogate never joins, alone or in a pair.
  Characters<HeapStore> chars(Str.size());
  auto append = chars.Append<Utf16>();
  for (char16_t u : Str) append.Add(u, MakeGlyph(u, 1));
  chars.Appended(append);
  std::u16string out(chars.size(), u'\0');
  for (size_t k = 0; k < chars.size(); ++k) out[k] = static_cast<char16_t>(chars.glyphs()[k]);
  return out;
}

std::string PersianChar::reshape(std::string_view Str) const {
  return platform::Utf16ToUtf8(reshape(std::u16string_view(platform::Utf8ToUtf16(Str))));
}

std::u16string PersianChar::DisplayPersianText(std::u16string_view str) const {
  if (str.empty()) return {};
  // A surrogate pair is one character; a lone surrogate is kept as it is.
  auto display = [&](auto& chars) {
    auto append = chars.template Append<Utf16>();
    for (size_t i = 0; i < str.size(); ++i) {
      const char16_t u = str[i];
      if (IsHighSurrogate(u) && i + 1 < str.size() && IsLowSurrogate(str[i + 1])) {
        const char32_t cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (str[i + 1] - 0xDC00);
        append.Add(cp, MakeGlyph(u | uint32_t{str[i + 1]} << 16, 2));
        ++i;
      } else {
        append.Add(u, MakeGlyph(u, 1));
      }
    }
    chars.Appended(append);
    return Display<Utf16>(chars);
  };
  return WithCharacters(str.size(), display);
}

std::string PersianChar::DisplayPersianText(std::string_view str) const {
  if (str.empty()) return {};
  // Most lines are done in one pass (persian_one_pass.cpp). What it does not take (marks, damaged
  // UTF-8, characters it does not decode, mixed texts of several lines or of more than 128
  // characters) comes here.
  if (std::optional<std::string> shown = detail::DisplayInOnePass(str)) return std::move(*shown);
  // Never more characters than bytes.
  auto display = [&](auto& chars) {
    auto append = chars.template Append<Utf8>();
    DecodeUtf8(str, append);
    chars.Appended(append);
    return Display<Utf8>(chars);
  };
  return WithCharacters(str.size(), display);
}

std::u16string PersianChar::DisplayPersianText(const char16_t* str) const {
  if (str == nullptr) return {};
  return DisplayPersianText(std::u16string_view(str));
}

std::string PersianChar::DisplayPersianText(const char* str) const {
  if (str == nullptr) return {};
  return DisplayPersianText(std::string_view(str));
}

}  // namespace text
