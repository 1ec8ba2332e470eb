/*
 * Converts text between UTF-8 and UTF-16 one code point at a time. `NextCodePoint` is the single
 * decoder: the conversion to UTF-16 and the validity check both step through their input with it,
 * so they agree on what is ill-formed. Each call moves the index by at least one byte, which is
 * what ends those loops on damaged input.
 */
#include "platform/utf8.h"

#include <cstdint>

namespace platform {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsTrail(unsigned char b) { return b >= 0x80 && b <= 0xBF; }

void AppendCodePoint(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    // The 20 bits left after the subtraction are split into two halves: U+1F600 becomes 0xF600,
    // which gives D83D and DE00.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

// Each trail byte carries six bits, highest first, so U+20AC becomes E2 82 AC. Surrogates are not
// filtered here; the caller has to replace lone ones beforehand.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

char32_t NextCodePoint(std::string_view utf8, size_t& i) {
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  const size_t n = utf8.size();
  const unsigned char lead = s[i];
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  // Length of the sequence and the allowed range of its second byte, which is what rules out
  // overlong forms, surrogates and values past U+10FFFF.
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  char32_t cp = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0F;
    // After E0, a second byte below A0 would spell a value that fits in two bytes; after ED, one
    // above 9F would spell a surrogate.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    ++i;
    return kReplacement;
  }
  size_t k = 1;
  for (; k < length && i + k < n; ++k) {
    const unsigned char b = s[i + k];
    const bool ok = k == 1 ? (b >= low && b <= high) : IsTrail(b);
    if (!ok) break;
    cp = (cp << 6) | (b & 0x3F);
  }
  // The byte that broke the sequence is not consumed, because it may start the next character: E2
  // 82 41 gives one U+FFFD for the first two bytes and then "A". Input that ends in mid-sequence
  // also leaves `k` short of `length`.
  i += k;
  return k == length ? cp : kReplacement;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  // Enough for any input, as no sequence yields more UTF-16 units than it has bytes.
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) AppendCodePoint(out, NextCodePoint(utf8, i));
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size() * 2);
  const size_t n = utf16.size();
  for (size_t i = 0; i < n; ++i) {
    const char16_t u = utf16[i];
    // A high surrogate counts only with a low one right behind it. D83D DE00 gives 0x10000 +
    // 0xF400 + 0x200, which is U+1F600, and the extra step of `i` skips the second unit.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      const char32_t cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      AppendUtf8(out, cp);
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

bool IsValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const size_t start = i;
    // U+FFFD stands for what is ill-formed; written out, it is three bytes of its own.
    if (NextCodePoint(text, i) == U'\uFFFD' && text.substr(start, i - start) != "\xEF\xBF\xBD") return false;
  }
  return true;
}

}  // namespace platform
