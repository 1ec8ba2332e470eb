#include "text/persian_char.h"

#include "text/persian_char_table.h"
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

std::u16string PersianChar::reshape(std::u16string_view Str) const {
  const size_t n = Str.size();
  // The text as if padded with one space on each side, so that the first and the last
  // letter see a non-joining neighbour without copying the text.
  auto at = [&](size_t k) -> char16_t { return k == 0 || k > n ? u' ' : Str[k - 1]; };

  std::u16string out;
  out.reserve(n);
  // The character a letter behind a tashkeel takes its joining from: a short vowel sits on
  // its letter and must not cut the word in two.
  char16_t saved = u' ';
  size_t i = 0;
  while (i < n) {
    char16_t prev = at(i);
    const char16_t cur = at(i + 1);
    const char16_t next = at(i + 2);
    const int cc = getCase(cur);
    const int nc = getCase(next);
    int pc = getCase(prev);
    if (pc == TASHKEEL) {
      prev = saved;
      pc = getCase(saved);
    }
    const bool joinedFromRight = (pc & LEFT_CHAR_MASK) != 0;

    switch (cc & 0xF) {
      case NOTARABIC_CHAR:
      case NOTUSED_CHAR:
        out.push_back(cur);
        i += 1;
        break;
      case TASHKEEL:
      case TANWEEN:
        out.push_back(getShape(cur, 0));
        saved = prev;
        i += 1;
        break;
      case RIGHT_LEFT_CHAR_LAM:
        if ((nc & 0xF) == RIGHT_NOLEFT_CHAR_ALEF) {
          // Columns 4 and 5 of an alef hold its lam-alef ligature, isolated and final.
          out.push_back(getShape(next, joinedFromRight ? 3 : 2));
          i += 2;
          break;
        }
        [[fallthrough]];
      case RIGHT_LEFT_CHAR: {
        // One tashkeel between two letters is looked past; a second one is not.
        const bool joinsForward =
            (nc & RIGHT_NOLEFT_CHAR_MASK) != 0 ||
            (nc == TASHKEEL && (getCase(at(i + 3)) & RIGHT_NOLEFT_CHAR_MASK) != 0);
        if (joinsForward) {
          out.push_back(getShape(cur, joinedFromRight ? 3 : 2));
        } else {
          out.push_back(getShape(cur, joinedFromRight ? 1 : 0));
        }
        i += 1;
        break;
      }
      case RIGHT_NOLEFT_CHAR:
      case RIGHT_NOLEFT_CHAR_ALEF:
        out.push_back(getShape(cur, joinedFromRight ? 1 : 0));
        i += 1;
        break;
      default:  // hamza, tatweel, digits, dotless letters: one form for every position
        out.push_back(getShape(cur, 0));
        i += 1;
        break;
    }
  }
  return out;
}

std::string PersianChar::reshape(std::string_view Str) const {
  return platform::Utf16ToUtf8(reshape(std::u16string_view(platform::Utf8ToUtf16(Str))));
}

bool PersianChar::isNumber(char16_t ch) {
  switch (ch) {
    case u'#': case u'$': case u'%': case u'*': case u'+': case u'-': case u'.': case u'/':
      return true;
    default:
      return ch >= u'0' && ch <= u'9';
  }
}

std::u16string PersianChar::DisplayPersianText(std::u16string_view str) const {
  if (str.empty()) return {};
  const std::u16string shaped = reshape(str);
  std::u16string visual;
  visual.reserve(shaped.size());
  size_t j = shaped.size();
  while (j > 0) {
    const char16_t c = shaped[j - 1];
    if (isNumber(c)) {
      // A number reads left to right even inside right-to-left text.
      size_t start = j - 1;
      while (start > 0 && isNumber(shaped[start - 1])) --start;
      visual.append(shaped, start, j - start);
      j = start;
    } else if (IsLowSurrogate(c) && j >= 2 && IsHighSurrogate(shaped[j - 2])) {
      visual.push_back(shaped[j - 2]);
      visual.push_back(c);
      j -= 2;
    } else {
      visual.push_back(c);
      j -= 1;
    }
  }
  return visual;
}

std::string PersianChar::DisplayPersianText(std::string_view str) const {
  if (str.empty()) return {};
  return platform::Utf16ToUtf8(DisplayPersianText(std::u16string_view(platform::Utf8ToUtf16(str))));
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
