#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/text_lines.h"
#include "platform/utf8.h"

namespace {

// One unit of width per character.
float CharacterWidth(std::string_view s) { return static_cast<float>(platform::Utf8ToUtf16(s).size()); }

std::string Utf8Of(std::u16string_view s) { return platform::Utf16ToUtf8(s); }

TEST(TextLines, WrappedLinesReadInTheirDirection) {
  // "bazi" (game) in display form.
  const std::string bazi = Utf8Of(u"\uFBFC\uFEAF\uFE8E\uFE91");
  struct Case {
    const char* what;
    std::string line;
    float width;
    std::vector<std::string> lines;
  };
  for (const Case& c : {
           Case{"latin from the left", "Kucheh game on", 11, {"Kucheh game", "on"}},
           Case{"persian from the right", bazi + " " + bazi + " " + bazi, 9, {bazi + " " + bazi, bazi}},
           // "bazi Kucheh" laid out for display begins with the Latin word, which is read last.
           Case{"mixed line from the right", "Kucheh " + bazi, 6, {bazi, "Kucheh"}},
       }) {
    EXPECT_EQ(platform::BreakTextLines(c.line, c.width, true, CharacterWidth), c.lines) << c.what;
  }
}

}  // namespace
