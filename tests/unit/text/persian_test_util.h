#pragma once

// Shared by the Persian text tests: shows UTF-16 or UTF-32 text as code points so that a failed
// comparison says which letter went wrong.

#include <cstdio>
#include <string>
#include <string_view>

namespace text_test {

template <class Char>
std::string CodePointsOf(std::basic_string_view<Char> s) {
  std::string out;
  for (Char c : s) {
    char buf[12];
    std::snprintf(buf, sizeof buf, "%sU+%04X", out.empty() ? "" : " ", static_cast<unsigned>(c));
    out += buf;
  }
  return out;
}

inline std::string CodePoints(std::u16string_view s) { return CodePointsOf(s); }
inline std::string CodePoints(std::u32string_view s) { return CodePointsOf(s); }

}  // namespace text_test
