#include "text/persian_char.h"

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

template <class Char>
size_t PersianChar::reshapeInto(const Char* in, size_t n, Char* out) const {
  // The text as if padded with one space on each side, so that the first and the last
  // letter see a non-joining neighbour without copying the text. `out` may be `in` itself:
  // the output never runs ahead of the input, and the one character read behind the input
  // position is kept aside before it can be overwritten.
  auto at = [&](size_t k) -> Char { return k == 0 || k > n ? Char(' ') : in[k - 1]; };
  auto caseOf = [&](Char c) { return c > 0xFFFF ? NOTARABIC_CHAR : getCase(static_cast<char16_t>(c)); };
  auto shapeOf = [&](Char c, int which) { return static_cast<Char>(getShape(static_cast<char16_t>(c), which)); };

  size_t written = 0;
  // The character a letter behind a tashkeel takes its joining from: a short vowel sits on
  // its letter and must not cut the word in two.
  Char saved = Char(' ');
  Char original = Char(' ');  // the input character before position i
  size_t i = 0;
  while (i < n) {
    Char prev = original;
    const Char cur = in[i];
    const Char next = at(i + 2);
    const int cc = caseOf(cur);
    const int nc = caseOf(next);
    int pc = caseOf(prev);
    if (pc == TASHKEEL) {
      prev = saved;
      pc = caseOf(saved);
    }
    const bool joinedFromRight = (pc & LEFT_CHAR_MASK) != 0;
    original = cur;

    switch (cc & 0xF) {
      case NOTARABIC_CHAR:
      case NOTUSED_CHAR:
        out[written++] = cur;
        i += 1;
        break;
      case TASHKEEL:
      case TANWEEN:
        out[written++] = shapeOf(cur, 0);
        saved = prev;
        i += 1;
        break;
      case RIGHT_LEFT_CHAR_LAM:
        if ((nc & 0xF) == RIGHT_NOLEFT_CHAR_ALEF) {
          // Columns 4 and 5 of an alef hold its lam-alef ligature, isolated and final.
          out[written++] = shapeOf(next, joinedFromRight ? 3 : 2);
          original = next;
          i += 2;
          break;
        }
        [[fallthrough]];
      case RIGHT_LEFT_CHAR: {
        // One tashkeel between two letters is looked past; a second one is not.
        const bool joinsForward =
            (nc & RIGHT_NOLEFT_CHAR_MASK) != 0 ||
            (nc == TASHKEEL && (caseOf(at(i + 3)) & RIGHT_NOLEFT_CHAR_MASK) != 0);
        if (joinsForward) {
          out[written++] = shapeOf(cur, joinedFromRight ? 3 : 2);
        } else {
          out[written++] = shapeOf(cur, joinedFromRight ? 1 : 0);
        }
        i += 1;
        break;
      }
      case RIGHT_NOLEFT_CHAR:
      case RIGHT_NOLEFT_CHAR_ALEF:
        out[written++] = shapeOf(cur, joinedFromRight ? 1 : 0);
        i += 1;
        break;
      default:  // hamza, tatweel, digits, dotless letters: one form for every position
        out[written++] = shapeOf(cur, 0);
        i += 1;
        break;
    }
  }
  return written;
}

std::u16string PersianChar::reshape(std::u16string_view Str) const {
  std::u16string out(Str.size(), u'\0');
  out.resize(reshapeInto(Str.data(), Str.size(), out.data()));
  return out;
}

std::string PersianChar::reshape(std::string_view Str) const {
  return platform::Utf16ToUtf8(reshape(std::u16string_view(platform::Utf8ToUtf16(Str))));
}

namespace {

// Lines the game shows fit in this many characters without touching the heap.
constexpr size_t kInline = 512;

// Lays out each line of the shaped text `cps` on its own and hands the visual order to
// `put`, line by line from the last to the first with a line feed between them: the order a
// plain reversal of the whole text gives, which the "$" line marks rely on.
template <class Put>
void LayOutLines(const char32_t* cps, size_t n, Put&& put) {
  detail::Buffer<char32_t, kInline> visual(n);
  size_t end = n;
  while (true) {
    size_t start = end;
    while (start > 0 && cps[start - 1] != U'\n') --start;
    LayOutLine(cps + start, end - start, visual.data());
    for (size_t k = 0; k < end - start; ++k) put(visual[k]);
    if (start == 0) break;
    put(U'\n');
    end = start - 1;
  }
}

char* PutUtf8(char* p, char32_t cp) {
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
  n = reshapeInto(cps.data(), n, cps.data());
  std::u16string out;
  out.reserve(str.size());
  LayOutLines(cps.data(), n, [&](char32_t cp) {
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
  // Never more characters than bytes.
  detail::Buffer<char32_t, kInline> cps(str.size());
  size_t n = 0;
  for (size_t i = 0; i < str.size();) {
    const auto byte = static_cast<unsigned char>(str[i]);
    if (byte < 0x80) {
      cps[n++] = byte;
      ++i;
    } else {
      cps[n++] = platform::NextCodePoint(str, i);
    }
  }
  n = reshapeInto(cps.data(), n, cps.data());
  // Four bytes are enough for any character; the string is cut to what was written.
  std::string out(4 * n, '\0');
  char* p = out.data();
  LayOutLines(cps.data(), n, [&](char32_t cp) { p = PutUtf8(p, cp); });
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
