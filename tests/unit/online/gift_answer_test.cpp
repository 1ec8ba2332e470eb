// The gift answer as the game reads it: lists, answers that are no list, and broken ones.

#include <gtest/gtest.h>

#include "online/gifts/gift_answer.h"

namespace online {
namespace {

using Kind = GiftAnswer::Kind;

// Builds an answer in the plain form: the done line, then for each gift a number, an amount, a
// reason and a dashed line. Gift i has the amount i * 10, so the tenth can be known by its 100.
std::string Gifts(int count) {
  std::string text = "done\n";
  for (int i = 1; i <= count; ++i) text += "-1\n" + std::to_string(i * 10) + "\nهدیه " + std::to_string(i) + "\n---\n";
  return text;
}

TEST(GiftAnswer, ReadsTheListAndStopsAfterTheTenth) {
  // The untidy spacing is deliberate: padded numbers, CRLF ends, blank lines between gifts and
  // text after the dashes are all accepted. A reason of two lines is joined with a line feed.
  const GiftAnswer three = ReadGiftAnswer(
      "  DONE!\r\n-1\r\n500\r\nبرای شب یلدا\r\nاز طرف کوچه\r\n----\n\n -2 \n3\nالماس\n---\n702\n1\nشاگرد\n--- end\n\n");
  ASSERT_EQ(three.kind, Kind::Gifts) << three.problem;
  EXPECT_EQ(three.gifts, (std::vector<GiftStruct>{{-1, 500, "برای شب یلدا\nاز طرف کوچه"}, {-2, 3, "الماس"}, {702, 1, "شاگرد"}}));
  EXPECT_TRUE(three.gifts[0].isFull);

  // Twelve gifts and then garbage: the first ten are read and nothing after them.
  const GiftAnswer twelve = ReadGiftAnswer(Gifts(12) + "not a number\n");
  ASSERT_EQ(twelve.kind, Kind::Gifts);
  ASSERT_EQ(twelve.gifts.size(), 10u);
  EXPECT_EQ(twelve.gifts.back().ItemID, 100);
  EXPECT_EQ(ReadGiftAnswer(Gifts(10) + "x").kind, Kind::Gifts);
}

TEST(GiftAnswer, TellsNoGiftsFromABrokenList) {
  struct Case {
    const char* text;
    Kind kind;
  };
  // The first line decides between no gifts and a list. After a good first line a bad entry makes
  // the answer Malformed, such as 99999999999, which does not fit 32 bits.
  const Case cases[] = {
      {"", Kind::NoGifts},
      {"DONE", Kind::NoGifts},
      {"done\n\n  \n", Kind::NoGifts},
      {"error\n-1\n500\nx\n---\n", Kind::NoGifts},
      {"not done\n-1\n500\nx\n---\n", Kind::NoGifts},
      {"done\nmany\n500\nx\n---\n", Kind::Malformed},
      {"done\n-1\n5.5\nx\n---\n", Kind::Malformed},
      {"done\n-1\n+5\nx\n---\n", Kind::Malformed},
      {"done\n-1\n99999999999\nx\n---\n", Kind::Malformed},
      {"done\n-1\n", Kind::Malformed},
      {"done\n-1\n500\n---\n", Kind::Malformed},
      {"done\n-1\n500\nthe reason never ends\n", Kind::Malformed},
      // A broken second gift spoils the whole answer: the first is not taken either.
      {"done\n-1\n500\nx\n---\n-1\n\n", Kind::Malformed},
  };
  for (const Case& c : cases) {
    const GiftAnswer answer = ReadGiftAnswer(c.text);
    EXPECT_EQ(answer.kind, c.kind) << c.text;
    if (c.kind != Kind::Gifts) {
      EXPECT_TRUE(answer.gifts.empty()) << c.text;
    }
    // A problem text is given for Malformed answers and for no other kind here.
    EXPECT_EQ(answer.problem.empty(), c.kind != Kind::Malformed) << c.text << ": " << answer.problem;
  }
  EXPECT_EQ(ReadGiftAnswer("done\n-1\n5\n" + std::string(kLongestGiftReason + 1, 'a') + "\n---\n").kind, Kind::Malformed);
}

TEST(GiftAnswer, MakesABrokenReasonSoundText) {
  const GiftAnswer answer = ReadGiftAnswer("done\n-1\n5\nab\xff\xc3\n---\n");
  ASSERT_EQ(answer.kind, Kind::Gifts);
  // The byte ff and the cut-off lead byte c3 are each replaced by one U+FFFD, written ef bf bd in
  // UTF-8.
  EXPECT_EQ(answer.gifts[0].Reason, "ab\xef\xbf\xbd\xef\xbf\xbd");
}

}  // namespace
}  // namespace online
