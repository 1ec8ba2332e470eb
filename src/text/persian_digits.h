#pragma once

// A number the game writes into Persian text, in Persian digits (docs/writing.md): every ASCII
// digit of `text` becomes its Persian one (۰ to ۹), everything else stays.

#include <string>
#include <string_view>

namespace text {

inline std::string InPersianDigits(std::string_view text) {
  static const char* const kDigits[] = {"۰", "۱", "۲", "۳", "۴", "۵", "۶", "۷", "۸", "۹"};
  std::string out;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      out += kDigits[c - '0'];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace text
