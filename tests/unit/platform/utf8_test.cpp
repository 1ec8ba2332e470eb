/*
 * Checks the conversions between UTF-8 and UTF-16, the stepping through a string by code point and
 * the test for well-formed text. Converting does not fail on broken input: what cannot be read
 * becomes U+FFFD and the rest is kept. Only IsValidUtf8 reports that the input was broken.
 */
#include <gtest/gtest.h>

#include <string>

#include "../text/persian_test_util.h"
#include "platform/utf8.h"

namespace {

using text_test::CodePoints;

TEST(Utf8, DecodesUtf8) {
  struct Case {
    const char* what;
    std::string bytes;
    std::u16string expected;
  };
  for (const Case& c : {
           // The number of U+FFFD depends on how far a sequence was valid. E2 82 is a good
           // beginning cut short and gives one; in ED A0 80 the A0 may not follow ED, so each of
           // the three bytes gives its own.
           Case{"ascii", "ab", u"ab"},
           Case{"embedded nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
           Case{"two bytes", "\xD8\xA8", u"\u0628"},
           Case{"three bytes", "\xE2\x80\x8C", u"\u200C"},
           Case{"four bytes", "\xF0\x9F\x98\x80", u"\U0001F600"},
           Case{"stray byte", "a\xFF" "b", u"a\uFFFDb"},
           Case{"lone trail byte", "\x80", u"\uFFFD"},
           Case{"overlong two bytes", "\xC0\xAF", u"\uFFFD\uFFFD"},
           Case{"overlong three bytes", "\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},
           Case{"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
           Case{"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
           Case{"truncated at the end", "\xE2\x82", u"\uFFFD"},
           Case{"truncated before ascii", "\xF0\x9F\x98" "a", u"\uFFFDa"},
       }) {
    EXPECT_EQ(CodePoints(platform::Utf8ToUtf16(c.bytes)), CodePoints(c.expected)) << c.what;
  }
}

TEST(Utf8, EncodesUtf8) {
  struct Case {
    const char* what;
    std::u16string units;
    std::string expected;
  };
  for (const Case& c : {
           Case{"ascii", u"ab", "ab"},
           Case{"last two-byte", u"\u07FF", "\xDF\xBF"},
           Case{"first three-byte", u"\u0800", "\xE0\xA0\x80"},
           Case{"pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
           Case{"lone high surrogate", std::u16string(1, char16_t(0xD83D)), "\xEF\xBF\xBD"},
           Case{"lone low surrogate", std::u16string(u"a") + char16_t(0xDE00), "a\xEF\xBF\xBD"},
           Case{"swapped pair", {char16_t(0xDE00), char16_t(0xD83D)}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
       }) {
    EXPECT_EQ(platform::Utf16ToUtf8(c.units), c.expected) << c.what;
  }
}

TEST(Utf8, NextCodePointStepsOverWholeSequencesAndBrokenOnes) {
  const std::string text = "a\xD8\xA8\xFF\xF0\x9F\x98\x80\xE2\x82";
  std::u32string seen;
  // NextCodePoint moves i itself, so it must advance on broken bytes too or this loop would not
  // end. Here i goes 0, 1, 3, 4, 8, 10.
  for (size_t i = 0; i < text.size();) seen.push_back(platform::NextCodePoint(text, i));
  EXPECT_EQ(seen, (std::u32string{U'a', U'\u0628', U'\uFFFD', U'\U0001F600', U'\uFFFD'}));
}

}  // namespace

// U+FFFD written out is valid, so looking for it in decoded text could not replace this check.
TEST(Utf8, IsValidUtf8TellsWellFormedTextFromIllFormed) {
  struct Case {
    std::string text;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"plain", true},
      {"کوچه", true},
      {"\xEF\xBF\xBD", true},           // U+FFFD written out is text
      {"\xF0\x9F\x8E\x81", true},       // four bytes
      {"\xFF", false},                  // never a UTF-8 byte
      {"ab\xC3", false},                // cut short at the end
      {"\xC3\x28", false},              // a lead byte without its follower
      {"\xC0\xAF", false},              // overlong
      {"\xED\xA0\x80", false},          // an encoded surrogate
      {"\xF4\x90\x80\x80", false},      // past U+10FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(platform::IsValidUtf8(c.text), c.valid) << testing::PrintToString(c.text);
}
