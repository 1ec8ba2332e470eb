#include <array>
#include <tuple>
#include "text/persian_char.h"

#include "text/persian_bidi_table.h"
#include "text/persian_buffer.h"
#include "text/persian_char_table.h"
#include "text/persian_layout.h"
#include "platform/utf8.h"

namespace text {
namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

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

template <class Char, class Emit>
void PersianChar::shapeEach(const Char* in, size_t n, Emit&& emit) const {
  // The text is read as if padded with one space on each side, so that the first and the last
  // letter see a non-joining neighbour. The output never runs ahead of the input, so `emit`
  // may write over `in`: the input character behind the position is kept aside beforehand.
  auto at = [&](size_t k) -> Char { return k < n ? in[k] : Char(' '); };
  auto rowOf = [&](Char c) -> const Row& {
    const auto r = static_cast<uint32_t>(c) - kFirstChar;
    return allchar[r < allchar.size() ? r : 0];
  };
  // The case column on its own, with one more entry (not Arabic) for every character outside
  // the table, so that a lookup needs no branch.
  static constexpr auto kCases = [] {
    std::array<uint16_t, std::tuple_size_v<Table> + 1> cases{};
    for (size_t r = 0; r < detail::kPersianCharTable.size(); ++r) cases[r] = detail::kPersianCharTable[r][1];
    return cases;
  }();
  auto caseOf = [&](Char c) -> int {
    const auto r = static_cast<uint32_t>(c) - kFirstChar;
    return kCases[r < allchar.size() ? r : allchar.size()];
  };
  // Which kinds take which forms: joined from the right (final, medial) and joined forward
  // (initial, medial). Every other kind has one form; characters outside the letters pass.
  constexpr unsigned kJoinsRight = 1u << RIGHT_LEFT_CHAR | 1u << RIGHT_LEFT_CHAR_LAM | 1u << RIGHT_NOLEFT_CHAR |
                                   1u << RIGHT_NOLEFT_CHAR_ALEF;
  constexpr unsigned kJoinsForward = 1u << RIGHT_LEFT_CHAR | 1u << RIGHT_LEFT_CHAR_LAM;
  constexpr unsigned kPassesThrough = 1u << NOTARABIC_CHAR | 1u << NOTUSED_CHAR;

  // The character a letter behind a tashkeel takes its joining from: a short vowel sits on
  // its letter and must not cut the word in two.
  int savedCase = NOTARABIC_CHAR;
  int prevCase = NOTARABIC_CHAR;  // case of the input character before the position
  int cc = n > 0 ? caseOf(in[0]) : NOTARABIC_CHAR;
  size_t i = 0;
  while (i < n) {
    const Char cur = in[i];
    const Char next = at(i + 1);
    const int nc = caseOf(next);
    const int pc = prevCase == TASHKEEL ? savedCase : prevCase;
    const bool joinedFromRight = (pc & LEFT_CHAR_MASK) != 0;
    const unsigned kind = cc & 0xF;

    if (kind == RIGHT_LEFT_CHAR_LAM && (nc & 0xF) == RIGHT_NOLEFT_CHAR_ALEF) {
      // Columns 4 and 5 of an alef hold its lam-alef ligature, isolated and final.
      emit(static_cast<Char>(rowOf(next)[joinedFromRight ? 5 : 4]), cc);
      prevCase = nc;
      cc = caseOf(at(i + 2));
      i += 2;
      continue;
    }
    if (kind == TASHKEEL || kind == TANWEEN) savedCase = pc;
    // One tashkeel between two letters is looked past; a second one is not.
    const bool joinsForward = (nc & RIGHT_NOLEFT_CHAR_MASK) != 0 ||
                              (nc == TASHKEEL && (caseOf(at(i + 2)) & RIGHT_NOLEFT_CHAR_MASK) != 0);
    const unsigned form = (joinedFromRight && (kJoinsRight >> kind & 1u) ? 1u : 0u) +
                          (joinsForward && (kJoinsForward >> kind & 1u) ? 2u : 0u);
    const Char shaped = static_cast<Char>(rowOf(cur)[2 + form]);
    emit((kPassesThrough >> kind & 1u) ? cur : shaped, cc);
    prevCase = cc;
    cc = nc;
    i += 1;
  }
}

std::u16string PersianChar::reshape(std::u16string_view Str) const {
  std::u16string out;
  out.reserve(Str.size());
  shapeEach(Str.data(), Str.size(), [&](char16_t c, int) { out.push_back(c); });
  return out;
}

std::string PersianChar::reshape(std::string_view Str) const {
  return platform::Utf16ToUtf8(reshape(std::u16string_view(platform::Utf8ToUtf16(Str))));
}

namespace {

// Lines the game shows fit in this many characters without touching the heap.
constexpr size_t kInline = 512;

// What the shaper learns of the text on the way, so that the layout need not look again: the
// classes met.
struct TextTraits {
  uint32_t classes = 0;

  void Note(BidiClass c) { classes |= 1u << static_cast<unsigned>(c); }
  bool Has(BidiClass c) const { return (classes >> static_cast<unsigned>(c) & 1u) != 0; }
  // Latin letters or digits: some lines need their levels resolved.
  bool leftToRightPieces() const { return Has(BidiClass::L) || Has(BidiClass::EN) || Has(BidiClass::AN); }
};

// Lays out each line of the shaped text `cps` on its own and hands the visual order to
// `put`, line by line from the last to the first with a line feed between them: the order a
// plain reversal of the whole text gives, which the "$" line marks rely on.
template <class Put>
void LayOutLines(const char32_t* cps, const BidiClass* classes, size_t n, const TextTraits& traits, Put&& put) {
  const bool resolve = traits.leftToRightPieces();
  detail::Buffer<uint8_t, kInline> levels(resolve ? n : 0);
  size_t end = n;
  while (true) {
    size_t start = 0;
    if (traits.Has(BidiClass::B)) {
      start = end;
      while (start > 0 && cps[start - 1] != U'\n') --start;
    }
    const size_t length = end - start;
    if (resolve) {
      detail::ResolveLineLevels(cps + start, classes + start, length, traits.Has(BidiClass::ON), levels.data());
      detail::PutInVisualOrder(cps + start, classes + start, levels.data(), length, put);
    } else {
      detail::PutInVisualOrder(cps + start, classes + start, nullptr, length, put);
    }
    if (start == 0) break;
    put(U'\n');
    end = start - 1;
  }
}

// Shaping tells the class of most characters for free: every letter of the table, shaped or
// not, is an Arabic-script letter, its marks are marks and its digits Arabic numbers.
BidiClass ShapedClass(char32_t c, int caseValue) {
  using C = BidiClass;
  static constexpr C kByKind[16] = {C::ON, C::AL, C::AL, C::AL, C::AL, C::AL,  C::AL,  C::AL,
                                    C::AL, C::AL, C::NSM, C::AN, C::NSM, C::AL, C::AL, C::ON};
  const unsigned kind = caseValue & 0xF;
  if (kind != PersianChar::NOTARABIC_CHAR && kind != PersianChar::NOTUSED_CHAR) return kByKind[kind];
  return c < detail::kBidiLowEnd ? static_cast<C>(detail::kBidiLow[c]) : LayoutClassOf(c);
}

bool IsTrail(unsigned char b) { return (b & 0xC0) == 0x80; }

[[gnu::always_inline]] inline char* PutUtf8(char* p, char32_t cp) {
  if (cp < 0x80) {
    *p++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *p++ = static_cast<char>(0xC0 | (cp >> 6));
    *p++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *p++ = static_cast<char>(0xE0 | (cp >> 12));
    *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *p++ = static_cast<char>(0xF0 | (cp >> 18));
    *p++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return p;
}

}  // namespace

template <class Put>
void PersianChar::shapeAndLayOut(char32_t* cps, size_t n, Put&& put) const {
  // The shaper writes over the code points as it goes (it never runs ahead of what it reads),
  // noting the class of each character it hands on, so the layout need not look again.
  // What the loop writes lives in locals until it ends, so that the compiler keeps it in
  // registers rather than in memory the layout can see.
  detail::Buffer<BidiClass, kInline> classBuffer(n);
  BidiClass* const classes = classBuffer.data();
  uint32_t classesMet = 0;
  size_t shaped = 0;
  shapeEach(cps, n, [&](char32_t c, int caseValue) {
    const BidiClass cls = ShapedClass(c, caseValue);
    classesMet |= 1u << static_cast<unsigned>(cls);
    classes[shaped] = cls;
    cps[shaped++] = c;
  });
  TextTraits traits;
  traits.classes = classesMet;
  LayOutLines(cps, classes, shaped, traits, put);
}

std::u16string PersianChar::DisplayPersianText(std::u16string_view str) const {
  if (str.empty()) return {};
  // A surrogate pair is one character; a lone surrogate is kept as it is.
  detail::Buffer<char32_t, kInline> cps(str.size());
  size_t n = 0;
  for (size_t i = 0; i < str.size(); ++i) {
    const char16_t u = str[i];
    if (IsHighSurrogate(u) && i + 1 < str.size() && IsLowSurrogate(str[i + 1])) {
      cps[n++] = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (str[i + 1] - 0xDC00);
      ++i;
    } else {
      cps[n++] = u;
    }
  }
  std::u16string out;
  out.reserve(str.size());
  shapeAndLayOut(cps.data(), n, [&](char32_t cp) {
    if (cp < 0x10000) {
      out.push_back(static_cast<char16_t>(cp));
    } else {
      out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    }
  });
  return out;
}

std::string PersianChar::DisplayPersianText(std::string_view str) const {
  if (str.empty()) return {};
  // Never more characters than bytes. Well-formed sequences of the scripts the game writes are
  // decoded here; anything else goes through the full decoder, which marks damage with U+FFFD.
  const auto* bytes = reinterpret_cast<const unsigned char*>(str.data());
  const size_t size = str.size();
  detail::Buffer<char32_t, kInline> cpBuffer(size);
  char32_t* const cps = cpBuffer.data();
  size_t n = 0;
  for (size_t i = 0; i < size;) {
    const unsigned char lead = bytes[i];
    if (lead < 0x80) {
      cps[n++] = lead;
      ++i;
    } else if (lead >= 0xC2 && lead <= 0xDF && i + 1 < size && IsTrail(bytes[i + 1])) {
      cps[n++] = (char32_t{lead} & 0x1F) << 6 | (bytes[i + 1] & 0x3F);
      i += 2;
    } else if (lead >= 0xE1 && lead <= 0xEF && lead != 0xED && i + 2 < size && IsTrail(bytes[i + 1]) && IsTrail(bytes[i + 2])) {
      cps[n++] = (char32_t{lead} & 0x0F) << 12 | char32_t(bytes[i + 1] & 0x3F) << 6 | (bytes[i + 2] & 0x3F);
      i += 3;
    } else {
      // The position goes to the decoder through a copy, so that it stays in a register.
      size_t at = i;
      cps[n++] = platform::NextCodePoint(str, at);
      i = at;
    }
  }
  // Four bytes are enough for any character; the string is cut to what was written.
  std::string out(4 * n, '\0');
  char* p = out.data();
  shapeAndLayOut(cps, n, [&](char32_t cp) { p = PutUtf8(p, cp); });
  out.resize(static_cast<size_t>(p - out.data()));
  return out;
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
