#pragma once

// UTF-8 decoding and UTF-8 <-> UTF-16 for everything that works on characters of text (the
// shaper, line breaking, the glyph drawer). All of it accepts any input: what cannot be decoded
// becomes U+FFFD, so a damaged text shows a visible mark instead of failing.

#include <string>
#include <string_view>

namespace platform {

// Each maximal ill-formed subsequence (the longest prefix of a valid sequence, or one stray
// byte) becomes one U+FFFD, as the Unicode standard recommends; overlong forms, encoded
// surrogates and values past U+10FFFF are ill-formed.
std::u16string Utf8ToUtf16(std::string_view utf8);

// Decodes the code point that starts at byte `i` and moves `i` past it, by the same rules.
// `i` must be below utf8.size().
char32_t NextCodePoint(std::string_view utf8, size_t& i);

// A lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

// Whether `text` is well-formed UTF-8 throughout (by the rules above), as a database of text
// demands of what it keeps.
bool IsValidUtf8(std::string_view text);

}  // namespace platform
