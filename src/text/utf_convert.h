#pragma once

// UTF-8 <-> UTF-16 for the text code. Both directions accept any input: what cannot be
// decoded becomes U+FFFD, so a damaged text shows a visible mark instead of failing.

#include <string>
#include <string_view>

namespace text {

// Each maximal ill-formed subsequence (the longest prefix of a valid sequence, or one stray
// byte) becomes one U+FFFD, as the Unicode standard recommends; overlong forms, encoded
// surrogates and values past U+10FFFF are ill-formed.
std::u16string Utf8ToUtf16(std::string_view utf8);

// A lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace text
