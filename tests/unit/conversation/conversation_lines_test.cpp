// Line breaking, typing counts and the per-line shaping rule, all in characters (code points).

#include <gtest/gtest.h>

#include "conversation/conversation_lines.h"

namespace {

using namespace conversation;

TEST(ConversationLines, BreakAtTheLastSpaceBeforeTheLimitCountingCharacters) {
  const struct {
    const char* text;
    int length;
    std::vector<std::string> lines;
  } cases[] = {
      {"aaa bbb ccc", 5, {"aaa", "bbb", "ccc"}},
      {"aaa bbb ccc", 20, {"aaa bbb ccc"}},
      {"aaa bbb ccc", 0, {"aaa bbb ccc"}},               // no limit: whole
      {"", 5, {""}},                                      // nothing: one empty line
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},          // one long word is cut where the line is full
      {"ab abcdefgh", 4, {"ab", "abcd", "efgh"}},
      // Counting restarts at each new line: counting on from the cut would let "bb cc dd" (8) through.
      {"aaaa bb cc dd", 7, {"aaaa", "bb cc", "dd"}},
      // Persian: two bytes a letter, counted as one each (a byte count would cut after 3 letters).
      {"سلام رضا جان", 9, {"سلام رضا", "جان"}},
      {"\xd9\x85\xdb\x8c\xe2\x80\x8c\xd8\xae\xd9\x88\xd8\xa7\xd9\x85 x", 7, {"\xd9\x85\xdb\x8c\xe2\x80\x8c\xd8\xae\xd9\x88\xd8\xa7\xd9\x85", "x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.length));
    EXPECT_EQ(GetLines(c.text, c.length), c.lines);
  }
  EXPECT_EQ(GetLiensAsString({"a", "b", "c"}), "a\nb\nc");
  EXPECT_EQ(GetLiensAsString({"a"}), "a");
}

TEST(ConversationLines, CharactersAreCodePoints) {
  EXPECT_EQ(CountCharacters("سلام"), 4u);
  EXPECT_EQ(CountCharacters("a\nb"), 3u);
  EXPECT_EQ(LeadingCharacters("سلام", 2), "سل");
  EXPECT_EQ(LeadingCharacters("ab", 9), "ab");
}

TEST(ConversationLines, TheLastCharacterOnlyShowsWhenTheLineIsComplete) {
  const struct {
    double typed;
    size_t length, visible;
  } cases[] = {
      {0, 10, 0}, {0.5, 10, 4} /* 4.5 to the even 4 */, {0.5, 12, 6} /* 5.5 to the even 6 */,
      {0.99, 10, 9}, {1, 10, 9}, {2, 10, 9}, {0.5, 0, 0}, {-1, 10, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.typed << " of " << c.length);
    EXPECT_EQ(VisibleCharacters(c.typed, c.length), c.visible);
  }
}

TEST(ConversationLines, EachLineIsShapedAloneAndTheLinesKeepTheirOrder) {
  auto mark = [](std::string_view line) { return "<" + std::string(line) + ">"; };
  EXPECT_EQ(ShapeLines("one\ntwo\n\nfour", true, mark), "<one>\n<two>\n<>\n<four>");
  EXPECT_EQ(ShapeLines("one\ntwo", false, mark), "one\ntwo");
}

}  // namespace
