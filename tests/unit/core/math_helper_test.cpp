// Shared math and text helpers: amount and time texts, easing, angles, ranges, line breaking.

#include "core/math_helper.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "core/rounding.h"

namespace {

using core::MathHelper;
using core::NemoEaseMode;

// INT_MIN is the case to keep when changing the sign handling: its magnitude, 2,147,483,648, does
// not fit in int32_t, so negating the number before grouping its digits would overflow.
TEST(MathHelper, AmountsGetACommaBetweenGroupsOfThree) {
  const struct {
    int32_t n;
    const char* text;
  } cases[] = {
      {0, "0"},          {100, "100"},           {999, "999"},
      {1000, "1,000"},   {123456, "123,456"},    {1234567, "1,234,567"},
      {1000000, "1,000,000"}, {-999, "-999"},    {-1500, "-1,500"},
      {INT_MAX, "2,147,483,647"}, {INT_MIN, "-2,147,483,648"},
  };
  for (const auto& c : cases) EXPECT_EQ(MathHelper::GetStringWithComma(c.n), c.text) << c.n;
}

// The hour part begins strictly above 3600 seconds, so a full hour still reads as 60 minutes and
// 3601 is the first value with an hour. Seconds are padded to two digits but minutes are not: 3725
// = 1 * 3600 + 2 * 60 + 5 gives 1:2':05".
TEST(MathHelper, CountdownShowsHoursOnlyAboveOneHour) {
  const struct {
    int32_t seconds;
    const char* text;
  } cases[] = {
      {0, "0':00\""},   {59, "0':59\""},     {125, "2':05\""},       {3600, "60':00\""},
      {3601, "1:0':01\""}, {3725, "1:2':05\""}, {7200, "2:0':00\""},
  };
  for (const auto& c : cases) EXPECT_EQ(MathHelper::GetTimeString(c.seconds), c.text) << c.seconds;
}

// The unit words as the boards show them, each with the space before its number.
const std::string kDay = "زور ";
const std::string kHour = "ﺖﻋﺎﺳ ";
const std::string kMinute = "ﻪﻘﻴﻗﺩ ";
const std::string kSecond = "ﻪﻴﻧﺎﺛ ";
const std::string kAnd = " و ";

// A larger unit takes over only once its size is exceeded, so 3600 stays 60 minutes and 86400
// stays 24 hours. Units that come to zero are left out along with their joining word: 86401 is one
// second and one day, with nothing between them. Zero and negative times give an empty text.
TEST(MathHelper, LongTimePutsTheSmallestUnitLeftmost) {
  const struct {
    int32_t seconds;
    std::string text;
  } cases[] = {
      {0, ""},
      {-5, ""},
      {1, kSecond + "1"},
      {120, kMinute + "2"},
      {3600, kMinute + "60"},
      {3661, kSecond + "1" + kAnd + kMinute + "1" + kAnd + kHour + "1"},
      {86400, kHour + "24"},
      {86401, kSecond + "1" + kAnd + kDay + "1"},
      {90061, kSecond + "1" + kAnd + kMinute + "1" + kAnd + kHour + "1" + kAnd + kDay + "1"},
  };
  for (const auto& c : cases) EXPECT_EQ(MathHelper::GetLongTimeString(c.seconds), c.text) << c.seconds;
}

// Worked values: CubicIn is 0.25^3 = 0.015625 and CubicOut is 1 - 0.5^3 = 0.875. CubicInOut joins
// two halves at 0.5: 4 * 0.25^3 = 0.0625 below it, and 1 - 4 * 0.25^3 = 0.9375 above it. A mode
// outside the enum gives 0, not the unchanged flow.
TEST(MathHelper, EaseCurves) {
  const struct {
    float flow;
    NemoEaseMode ease;
    float value;
  } cases[] = {
      {0.3f, NemoEaseMode::Linear, 0.3f},        {0.25f, NemoEaseMode::CubicIn, 0.015625f},
      {0.5f, NemoEaseMode::CubicOut, 0.875f},    {0.25f, NemoEaseMode::CubicInOut, 0.0625f},
      {0.5f, NemoEaseMode::CubicInOut, 0.5f},    {0.75f, NemoEaseMode::CubicInOut, 0.9375f},
      {0.0f, NemoEaseMode::CubicOut, 0.0f},      {1.0f, NemoEaseMode::CubicIn, 1.0f},
      {1.0f, NemoEaseMode::CubicInOut, 1.0f},    {0.5f, static_cast<NemoEaseMode>(7), 0.0f},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(MathHelper::GetEaseFlow(c.flow, c.ease), c.value)
        << c.flow << " curve " << static_cast<int>(c.ease);
  }
}

// Both angles count modulo 360. At exactly half a turn the two ways are equally short, and the
// sign is then opposite to the difference of the wrapped angles: 0 to 180 gives -180, while -90
// wraps to 270, and 270 to 90 gives +180.
TEST(MathHelper, NearestDegreeDifferenceIsTheSignedShortestTurn) {
  const struct {
    float from, to, turn;
  } cases[] = {
      {350, 10, 20},  {10, 350, -20}, {0, 180, -180}, {180, 0, 180},   {10, 30, 20},
      {30, 10, -20},  {720, 0, 0},    {-90, 90, 180}, {45, -45, -90},  {90, 90, 0},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(MathHelper::GetNearestDegreeDiffrence(c.from, c.to), c.turn) << c.from << " -> " << c.to;
  }
}

TEST(MathHelper, AnglesAreBroughtIntoOneTurn) {
  const struct {
    // The last case guards the open upper end: floats just below 360 are about 3e-5 apart, so
    // -1e-6f + 360 rounds to exactly 360, which must come out as 0.
    float angle, straight;
  } cases[] = {{-90, 270}, {720, 0}, {370, 10}, {359.5f, 359.5f}, {-1e-6f, 0}};
  for (const auto& c : cases) {
    const float straight = MathHelper::GetDegreeStraight(c.angle);
    EXPECT_FLOAT_EQ(straight, c.straight) << c.angle;
    EXPECT_LT(straight, 360.0f) << c.angle;
  }
  // The angle is that of the line from the second point to the first, and z plays no part: here
  // the points differ by 10 in z and the result is still straight up, 90.
  EXPECT_FLOAT_EQ(MathHelper::GetDegrees({0, 1, 5}, {0, 0, -5}), 90.0f);
  EXPECT_FLOAT_EQ(MathHelper::GetDegrees({-1, 0, 0}, {0, 0, 0}), 180.0f);
  EXPECT_NEAR(MathHelper::ToRadians(180.0f), 3.14159265f, 1e-6f);
  EXPECT_NEAR(MathHelper::ToDegrees(3.14159265f), 180.0f, 1e-4f);
}

TEST(MathHelper, RangeTests) {
  EXPECT_TRUE(MathHelper::IsInRange(0, 0, 1));
  EXPECT_TRUE(MathHelper::IsInRange(1, 0, 1));
  EXPECT_FALSE(MathHelper::IsInRange(1.01f, 0, 1));
  EXPECT_FLOAT_EQ(MathHelper::GetValueInRange(5, 0, 10), 0.5f);
  EXPECT_FLOAT_EQ(MathHelper::GetValueInRange(-1, 0, 10), 0.0f);
  EXPECT_FLOAT_EQ(MathHelper::GetValueInRange(11, 0, 10), 1.0f);
  // With equal bounds the fraction is 0 / 0. The NaN is not clamped away, so callers must not pass
  // an empty range; isnan is needed because NaN equals nothing, itself included.
  EXPECT_TRUE(std::isnan(MathHelper::GetValueInRange(3, 3, 3)));
}

// Words are taken from the end of a paragraph, so its last words form the first line, while
// paragraphs keep their own order: in "cd ef" with length 3, "ef" comes before "cd", but both
// follow "ab". A word longer than the limit is never split. The Persian sample has 5 characters in
// 13 bytes, so a byte count would cut it at length 5.
TEST(MathHelper, BreakIntoLinesCutsEachLineFromTheVisualEnd) {
  const struct {
    const char* name;
    std::string text;
    int32_t lineLength;
    std::string lines;
    int32_t count;
  } cases[] = {
      {"fits, trimmed", "  abc  ", 10, "abc\n", 1},
      {"one long word", "abcdefghij", 4, "abcdefghij\n", 1},
      {"one cut", "aaa bbb", 5, "bbb\naaa\n", 2},
      {"every line fits", "aaa bbb ccc", 5, "ccc\nbbb\naaa\n", 3},
      {"long word left over", "abcdefgh ij", 4, "ij\nabcdefgh\n", 2},
      {"paragraphs, empty ones dropped", "ab\n\ncd ef\n", 3, "ab\nef\ncd\n", 3},
      {"characters, not bytes", "ﺏﺏ ﺝﺝ", 5, "ﺏﺏ ﺝﺝ\n", 1},
      {"persian cut", "ﺏﺏ ﺝﺝ", 3, "ﺝﺝ\nﺏﺏ\n", 2},
      {"negative length", "ab cd", -1, "ab cd\n", 1},
      {"empty", "", 5, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at a value no case expects, so the empty text passes only if the call really writes
    // 0.
    int32_t count = -1;
    EXPECT_EQ(MathHelper::BreakIntoLines(c.text, c.lineLength, count), c.lines);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(MathHelper::BreakIntoLines(c.text, c.lineLength), c.lines);
  }
}

TEST(MathHelper, NamesBecomeLettersByUtf16Unit) {
  // Each unit picks the letter at its value mod 26, counted from A: 'a' is 97, 97 mod 26 = 19,
  // which is T.
  EXPECT_EQ(MathHelper::ConvertUnicodeNameToAsciiName("abc"), "TUV");
  EXPECT_EQ(MathHelper::ConvertUnicodeNameToAsciiName("\u0639"), "H");         // 1593 mod 26 = 7
  // The units are 0xD83D and 0xDE00; 55357 mod 26 = 3 gives D and 56832 mod 26 = 22 gives W.
  EXPECT_EQ(MathHelper::ConvertUnicodeNameToAsciiName("\U0001F600"), "DW");    // two surrogate units
  EXPECT_EQ(MathHelper::ConvertUnicodeNameToAsciiName(""), "");
}

// Converting a double outside the int32_t range, or a NaN, is undefined in C++, so the function
// has to settle these before its cast: large values stop at the limits and NaN becomes 0.
TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  const struct {
    double value;
    int32_t rounded;
  } cases[] = {{0.5, 0},   {1.5, 2},  {2.5, 2},   {3.5, 4},         {-2.5, -2},
               {-3.5, -4}, {2.4, 2},  {2.6, 3},   {-0.4, 0},        {1e12, INT_MAX},
               {-1e12, INT_MIN}, {NAN, 0}};
  for (const auto& c : cases) EXPECT_EQ(core::RoundHalfToEven(c.value), c.rounded) << c.value;
}

}  // namespace
