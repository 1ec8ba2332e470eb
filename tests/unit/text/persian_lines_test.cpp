#include <gtest/gtest.h>

#include <string>

#include "text/persian_char.h"
#include "text/persian_lines.h"

namespace {

TEST(PersianLines, ReordersDollarMarkedLines) {
  struct Case {
    std::string input, expected;
  };
  for (const Case& c : {Case{"abc", "abc\n"},
                        Case{"", "\n"},
                        Case{"a$b$c", "c\nb\na\n"},
                        Case{"a$$b", "b\n\na\n"},
                        Case{"$", "\n\n"},
                        Case{"a$", "\na\n"}}) {
    EXPECT_EQ(text::GetLines(c.input), c.expected) << "input: " << c.input;
  }
}

// What the tutorial shows: the lines in their written order, each laid out on its own, under
// one empty line.
TEST(PersianLines, DisplayedTopToBottom) {
  const text::PersianChar shaper;
  // Beh, then "ab 12"; then "cd" and beh.
  EXPECT_EQ(shaper.DisplayPersianText(std::string_view(text::GetLines("\xD8\xA8 ab 12$cd \xD8\xA8"))),
            "\nab 12 \xEF\xBA\x8F\n\xEF\xBA\x8F cd");
}

}  // namespace
