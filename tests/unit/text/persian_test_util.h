#pragma once

// Shared by the Persian text tests: shows UTF-16 text as code points so that a failed
// comparison says which letter went wrong.

#include <cstdio>
#include <string>
#include <string_view>

namespace text_test {

inline std::string CodePoints(std::u16string_view s) {
  std::string out;
  for (char16_t c : s) {
    char buf[12];
    std::snprintf(buf, sizeof buf, "%sU+%04X", out.empty() ? "" : " ", static_cast<unsigned>(c));
    out += buf;
  }
  return out;
}

}  // namespace text_test
