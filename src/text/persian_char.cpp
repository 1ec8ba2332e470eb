#include "text/persian_char.h"

#include <cstring>

#include "platform/utf8.h"
#include "text/persian_bidi_table.h"
#include "text/persian_buffer.h"
#include "text/persian_char_info.h"
#include "text/persian_char_table.h"
#include "text/persian_layout.h"

namespace text {
namespace {

using detail::CharInfo;

// Lines the game shows fit in this many characters without touching the heap.
constexpr size_t kInline = 512;

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool IsTrail(uint32_t b) { return (b & 0xC0) == 0x80; }

CharInfo InfoOf(char32_t cp) {
  if (cp < detail::kCharInfoLowEnd) return detail::kCharInfo[cp];
  const CharInfo info = detail::kCharInfo[detail::CharInfoIndex(cp)];
  return info.joining == detail::kNotInTable ? CharInfo{LayoutClassOf(cp), 0} : info;
}

// The output encodings. A character's "glyph" is its code units packed into one word, the
// first unit lowest, so that writing one is a single store of the whole word and a step by
// its length; the buffer written to has room for a whole word at every character.
struct Utf8 {
  using Unit = char;
  static constexpr size_t kMaxUnits = 4;
  static constexpr uint32_t Pack(char32_t cp) {
    if (cp < 0x80) return cp;
    if (cp < 0x800) return (0xC0 | cp >> 6) | (0x80 | (cp & 0x3F)) << 8;
    if (cp < 0x10000) return (0xE0 | cp >> 12) | (0x80 | (cp >> 6 & 0x3F)) << 8 | (0x80 | (cp & 0x3F)) << 16;
    return (0xF0 | cp >> 18) | (0x80 | (cp >> 12 & 0x3F)) << 8 | (0x80 | (cp >> 6 & 0x3F)) << 16 |
           (0x80 | (cp & 0x3F)) << 24;
  }
  // By the first byte (a table: counting bits is slow on some processors).
  static size_t Length(uint32_t glyph) { return kSequenceLength[glyph & 0xFF]; }
  static constexpr auto kSequenceLength = [] {
    std::array<uint8_t, 256> length{};
    for (unsigned b = 0; b < 256; ++b) length[b] = b < 0xC0 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    return length;
  }();
};

struct Utf16 {
  using Unit = char16_t;
  static constexpr size_t kMaxUnits = 2;
  // A code point below U+10000 is its own unit, a lone surrogate included.
  static constexpr uint32_t Pack(char32_t cp) {
    if (cp < 0x10000) return cp;
    return (0xD800 + ((cp - 0x10000) >> 10)) | (0xDC00 + ((cp - 0x10000) & 0x3FF)) << 16;
  }
  static size_t Length(uint32_t glyph) { return 1 + (glyph > 0xFFFF); }
};

// Decodes UTF-8 and calls each(codePoint, glyph) for every character, its bytes as its glyph,
// until `each` gives false; gives whether it reached the end. Well-formed sequences of the
// scripts the game writes are decoded here; anything else goes through the full decoder,
// which marks damage with U+FFFD.
template <class Each>
[[gnu::always_inline]] inline bool DecodeUtf8(std::string_view str, Each&& each) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(str.data());
  const size_t size = str.size();
  for (size_t i = 0; i < size;) {
    // Bytes are read into whole words, so that a byte kept aside never has to be read back
    // as a word (which the processor cannot forward from the store).
    const uint32_t lead = bytes[i];
    if (lead < 0x80) {
      if (!each(lead, lead)) return false;
      ++i;
      continue;
    }
    const uint32_t second = i + 1 < size ? bytes[i + 1] : 0;
    if (lead >= 0xC2 && lead <= 0xDF && IsTrail(second)) {
      if (!each((lead & 0x1F) << 6 | (second & 0x3F), lead | second << 8)) return false;
      i += 2;
      continue;
    }
    const uint32_t third = i + 2 < size ? bytes[i + 2] : 0;
    if (lead >= 0xE1 && lead <= 0xEF && lead != 0xED && IsTrail(second) && IsTrail(third)) {
      if (!each((lead & 0x0F) << 12 | (second & 0x3F) << 6 | (third & 0x3F), lead | second << 8 | third << 16)) return false;
      i += 3;
      continue;
    }
    // The position goes to the decoder through a copy, so that it stays in a register.
    size_t at = i;
    const char32_t cp = platform::NextCodePoint(str, at);
    if (!each(cp, Utf8::Pack(cp))) return false;
    i = at;
  }
  return true;
}

// The forms of every letter of the table, packed in each encoding.
template <class Encoding>
constexpr auto kPackedForms = [] {
  std::array<std::array<uint32_t, 4>, detail::kLetters> forms{};
  for (size_t r = 0; r < detail::kLetters; ++r) {
    for (unsigned f = 0; f < 4; ++f) forms[r][f] = Encoding::Pack(detail::kPersianCharTable[r][2 + f]);
  }
  return forms;
}();

// One conversion's characters, in logical order: the code points (which the layout reads for
// brackets and mirrors), their direction classes, how they join, and the glyphs written.
// `joining` has two entries past the end, so that the shaper may look two ahead.
class Characters {
 public:
  explicit Characters(size_t capacity)
      : cps_(capacity), classes_(capacity), joining_(capacity + 2), glyphs_(capacity) {}

  // Appends characters. Held in locals while a loop fills it, so that its stores (of bytes,
  // which may alias anything) do not make the compiler read the count back from memory.
  struct Appender {
    char32_t* cps;
    BidiClass* classes;
    uint8_t* joining;
    uint32_t* glyphs;
    size_t size = 0;
    uint32_t classesMet = 0;  // bit c: the text holds a character of class c

    [[gnu::always_inline]] void Add(char32_t cp, uint32_t glyph) {
      const CharInfo info = InfoOf(cp);
      cps[size] = cp;
      classes[size] = info.cls;
      joining[size] = info.joining;
      glyphs[size] = glyph;
      classesMet |= 1u << static_cast<unsigned>(info.cls);
      ++size;
    }
  };
  Appender Append() { return {cps_.data(), classes_.data(), joining_.data(), glyphs_.data(), size_, classesMet_}; }
  void Appended(const Appender& appender) {
    size_ = appender.size;
    classesMet_ = appender.classesMet;
  }

  const char32_t* cps() { return cps_.data(); }
  const BidiClass* classes() { return classes_.data(); }
  const uint32_t* glyphs() { return glyphs_.data(); }
  size_t size() const { return size_; }
  bool Has(BidiClass c) const { return (classesMet_ >> static_cast<unsigned>(c) & 1u) != 0; }

  // Replaces the glyphs of the letters by the forms that fit their neighbours and each lam
  // with the alef after it by their ligature (which leaves one character less).
  template <class Encoding>
  void Shape();

 private:
  detail::Buffer<char32_t, kInline> cps_;
  detail::Buffer<BidiClass, kInline> classes_;
  detail::Buffer<uint8_t, kInline + 2> joining_;
  detail::Buffer<uint32_t, kInline> glyphs_;
  size_t size_ = 0;
  uint32_t classesMet_ = 0;
};

template <class Encoding>
void Characters::Shape() {
  using namespace detail;
  const auto& forms = kPackedForms<Encoding>;
  uint8_t* const joining = joining_.data();
  char32_t* const cps = cps_.data();
  BidiClass* const classes = classes_.data();
  uint32_t* const glyphs = glyphs_.data();
  const size_t n = size_;
  joining[n] = joining[n + 1] = 0;  // the text is read as if a space followed it
  // Whether the character before the position (looking past short vowels) lets the letter at
  // the position join to it. The start of the text does not.
  bool joinedFromRight = false;
  size_t out = 0;
  for (size_t i = 0; i < n; ++out) {
    const uint8_t own = joining[i];
    const uint8_t next = joining[i + 1];
    // Characters move down only after a ligature, which most texts do not have.
    if (out != i) {
      cps[out] = cps[i];
      classes[out] = classes[i];
    }
    if (!(own & kShaped)) {
      if (out != i) glyphs[out] = glyphs[i];
      if (!(own & kTashkeel)) joinedFromRight = own & kOffersNext;
      ++i;
      continue;
    }
    const size_t row = cps[i] - kFirstLetter;
    if ((own & kLam) && (next & kAlef)) {
      glyphs[out] = forms[cps[i + 1] - kFirstLetter][2 + joinedFromRight];
      joinedFromRight = next & kOffersNext;
      i += 2;
      continue;
    }
    // One short vowel between two letters is looked past; a second one is not.
    const bool joinsForward = (next & kOffersPrevious) || ((next & kTashkeel) && (joining[i + 2] & kOffersPrevious));
    const unsigned form = (joinedFromRight && (own & kTakesFinal) ? 1u : 0u) + (joinsForward && (own & kTakesInitial) ? 2u : 0u);
    glyphs[out] = forms[row][form];
    joinedFromRight = own & kOffersNext;
    ++i;
  }
  size_ = out;
}

// Writes the glyphs of `chars` in visual order to `out` (room for Encoding::kMaxUnits units a
// character) and gives the end of what was written. Each line is laid out on its own; the
// lines come out from the last to the first with a line feed between them: the order a plain
// reversal of the whole text gives, which the "$" line marks rely on.
template <class Encoding>
typename Encoding::Unit* LayOut(Characters& chars, typename Encoding::Unit* out) {
  const char32_t* const cps = chars.cps();
  const BidiClass* const classes = chars.classes();
  const uint32_t* const glyphs = chars.glyphs();
  const size_t n = chars.size();
  auto has = [&](BidiClass c) { return chars.Has(c); };
  auto put = [&](const char32_t* cps, const BidiClass* classes, const uint32_t* glyphs, size_t k, bool atRightToLeft)
      __attribute__((always_inline)) {
    uint32_t glyph = glyphs[k];
    // Brackets and other mirrored characters at right-to-left places are drawn mirrored.
    if (atRightToLeft && classes[k] == BidiClass::ON) {
      const char32_t mirror = MirroredChar(cps[k]);
      if (mirror != cps[k]) glyph = Encoding::Pack(mirror);
    }
    std::memcpy(out, &glyph, sizeof glyph);
    out += Encoding::Length(glyph);
  };
  // Only a line with Latin letters or digits has left-to-right pieces.
  const bool resolve = has(BidiClass::L) || has(BidiClass::EN) || has(BidiClass::AN);
  if (!resolve && !has(BidiClass::NSM) && !has(BidiClass::ON)) {
    // No piece reads left to right, no mark sits on a letter and nothing is mirrored (most
    // Persian lines): the whole text read backwards, which also puts the lines in their order.
    for (size_t k = n; k > 0; --k) {
      const uint32_t glyph = glyphs[k - 1];
      std::memcpy(out, &glyph, sizeof glyph);
      out += Encoding::Length(glyph);
    }
    return out;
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
    if (resolve) {
      detail::ResolveLineLevels(cps + start, classes + start, length, has(BidiClass::ON), levels.data());
      lineLevels = levels.data();
    }
    const char32_t* const lineCps = cps + start;
    const BidiClass* const lineClasses = classes + start;
    const uint32_t* const lineGlyphs = glyphs + start;
    detail::PutInVisualOrder(lineClasses, lineLevels, length, [&](size_t k, bool rtl) __attribute__((always_inline)) {
      put(lineCps, lineClasses, lineGlyphs, k, rtl);
    });
    if (start == 0) break;
    *out++ = '\n';
    end = start - 1;
  }
  return out;
}

// Shapes and lays out `chars`, and gives the result as a string of the encoding.
template <class Encoding>
std::basic_string<typename Encoding::Unit> Display(Characters& chars) {
  using Unit = typename Encoding::Unit;
  chars.Shape<Encoding>();
  // A whole glyph word may be stored at the last character, so one more word of room.
  detail::Buffer<Unit, Encoding::kMaxUnits * (kInline + 1)> buffer(Encoding::kMaxUnits * (chars.size() + 1));
  Unit* const begin = buffer.data();
  const Unit* const end = LayOut<Encoding>(chars, begin);
  return std::basic_string<Unit>(begin, static_cast<size_t>(end - begin));
}

// The display form of a text without Latin letters, digits or marks (most Persian lines),
// in one pass: every character reads right to left, so the text comes out backwards (which
// also puts its lines in their order) and each letter is shaped as soon as the character after
// it is known, written from the end of the buffer towards its start. Gives false, having
// written nothing to `shown`, as soon as a character needs the full layout.
bool DisplayRightToLeftOnly(std::string_view str, std::string& shown) {
  using namespace detail;
  constexpr uint32_t kNeedsLayout = 1u << static_cast<unsigned>(BidiClass::L) | 1u << static_cast<unsigned>(BidiClass::EN) |
                                    1u << static_cast<unsigned>(BidiClass::AN) | 1u << static_cast<unsigned>(BidiClass::NSM);
  const auto& forms = kPackedForms<Utf8>;
  // Four bytes for every byte of input are more than enough, and three more before the start,
  // since each glyph is stored as a whole word that ends where the glyph ends.
  constexpr size_t kSlack = 3;
  Buffer<char, 4 * kInline + kSlack> buffer(4 * str.size() + kSlack);
  char* const end = buffer.data() + 4 * str.size() + kSlack;
  char* p = end;
  auto write = [&](uint32_t glyph) __attribute__((always_inline)) {
    const size_t units = Utf8::Length(glyph);
    const uint32_t word = glyph << (32 - 8 * units);  // the glyph in the top bytes
    std::memcpy(p - 4, &word, sizeof word);
    p -= units;
  };
  // The character waiting for the one after it, and whether the one before it lets it join.
  char32_t waiting = 0;
  uint32_t waitingGlyph = 0;
  uint8_t waitingJoining = 0;
  bool hasWaiting = false, joinedFromRight = false;
  auto shape = [&](uint8_t next) __attribute__((always_inline)) {
    if (!(waitingJoining & kShaped)) {
      write(waitingGlyph);
      joinedFromRight = waitingJoining & kOffersNext;
      return false;
    }
    if ((waitingJoining & kLam) && (next & kAlef)) return true;  // the alef writes the ligature
    const unsigned form = (joinedFromRight && (waitingJoining & kTakesFinal) ? 1u : 0u) +
                          ((next & kOffersPrevious) && (waitingJoining & kTakesInitial) ? 2u : 0u);
    write(forms[waiting - kFirstLetter][form]);
    joinedFromRight = waitingJoining & kOffersNext;
    return false;
  };
  bool lamWaits = false;  // the waiting character is an alef after a lam
  const bool whole = DecodeUtf8(str, [&](char32_t cp, uint32_t glyph) __attribute__((always_inline)) {
    const CharInfo info = InfoOf(cp);
    if (kNeedsLayout >> static_cast<unsigned>(info.cls) & 1u) return false;
    if (info.cls == BidiClass::ON) {
      // Mirrored at a right-to-left place.
      const char32_t mirror = MirroredChar(cp);
      if (mirror != cp) glyph = Utf8::Pack(mirror);
    }
    if (hasWaiting) {
      if (lamWaits) {
        // The ligature of the lam before and this alef, then the alef lets nothing join.
        write(forms[waiting - kFirstLetter][2 + joinedFromRight]);
        joinedFromRight = waitingJoining & kOffersNext;
        lamWaits = false;
      } else {
        lamWaits = shape(info.joining);
      }
    }
    waiting = cp;
    waitingGlyph = glyph;
    waitingJoining = info.joining;
    hasWaiting = true;
    return true;
  });
  if (!whole) return false;
  if (hasWaiting) {
    if (lamWaits) {
      write(forms[waiting - kFirstLetter][2 + joinedFromRight]);
    } else {
      shape(0);
    }
  }
  shown.assign(p, static_cast<size_t>(end - p));
  return true;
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
  Characters chars(Str.size());
  auto append = chars.Append();
  for (char16_t u : Str) append.Add(u, u);
  chars.Appended(append);
  chars.Shape<Utf16>();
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
  Characters chars(str.size());
  auto append = chars.Append();
  for (size_t i = 0; i < str.size(); ++i) {
    const char16_t u = str[i];
    if (IsHighSurrogate(u) && i + 1 < str.size() && IsLowSurrogate(str[i + 1])) {
      const char32_t cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (str[i + 1] - 0xDC00);
      append.Add(cp, u | uint32_t{str[i + 1]} << 16);
      ++i;
    } else {
      append.Add(u, u);
    }
  }
  chars.Appended(append);
  return Display<Utf16>(chars);
}

std::string PersianChar::DisplayPersianText(std::string_view str) const {
  if (str.empty()) return {};
  std::string shown;
  if (DisplayRightToLeftOnly(str, shown)) return shown;
  // Never more characters than bytes.
  Characters chars(str.size());
  auto append = chars.Append();
  DecodeUtf8(str, [&](char32_t cp, uint32_t glyph) __attribute__((always_inline)) {
    append.Add(cp, glyph);
    return true;
  });
  chars.Appended(append);
  return Display<Utf8>(chars);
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
