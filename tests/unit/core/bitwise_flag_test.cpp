// The 31-slot flag set: packing, unpacking, its text form and bad indices.

#include "core/bitwise_flag.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/programming_fault.h"

namespace {

using core::BitwiseFlag;

// Checks the flag set through its packed integer, in which slot n has the value 2 to the power n.
// Slots 0 to 30 fill the non-negative half of an int32_t, so the sign bit is never a slot. The
// cases go from single slots to conversion both ways, the text form and indices outside the range.
TEST(BitwiseFlag, StartsClearAndPacksSetSlotsAsPowersOfTwo) {
  BitwiseFlag flag;
  EXPECT_EQ(flag.ToInt(), 0);
  flag[0] = true;
  flag[2] = true;
  flag[30] = true;
  EXPECT_EQ(flag.ToInt(), 1 + 4 + (1 << 30));
  EXPECT_TRUE(flag[2]);
  EXPECT_FALSE(flag[1]);
  flag.ResetAll();
  EXPECT_EQ(flag.ToInt(), 0);
}

struct FromIntCase {
  int32_t value;
  int32_t packed;
};

TEST(BitwiseFlag, FromIntKeepsNonNegativeValuesAndClearsNegativeOnes) {
  // INT_MAX has all 31 slots set and is the largest value kept. Negative values become 0 as a
  // whole, without keeping their lower bits.
  const FromIntCase cases[] = {{0, 0},       {5, 5},         {1 << 30, 1 << 30}, {INT_MAX, INT_MAX},
                               {-1, 0},      {-2, 0},        {-5, 0},            {INT_MIN, 0}};
  for (const FromIntCase& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(BitwiseFlag::FromInt(c.value).ToInt(), c.packed);
  }
}

TEST(BitwiseFlag, ToStringListsSlotThirtyFirstThenThePackedValue) {
  // 5 is 4 + 1, so slots 2 and 0 are set: 28 zeros and 101 make the 31 digits.
  EXPECT_EQ(BitwiseFlag::FromInt(5).ToString(), std::string(28, '0') + "101=5");
  EXPECT_EQ(BitwiseFlag::FromInt(1 << 30).ToString(), "1" + std::string(30, '0') + "=1073741824");
  EXPECT_EQ(BitwiseFlag().ToString(), std::string(31, '0') + "=0");
}

TEST(BitwiseFlag, IndicesOutsideTheSetAreFaultsThatChangeNothing) {
  // 31 is the first index past the end and would land on the sign bit.
  for (int index : {31, 32, -1, 1000}) {
    SCOPED_TRACE(index);
    BitwiseFlag flag = BitwiseFlag::FromInt(5);
    const std::string expected = std::to_string(index) + "is out of range";
    try {
      flag[index] = true;
      ADD_FAILURE() << "setting did not throw";
    } catch (const core::ProgrammingFault& fault) {
      EXPECT_EQ(std::string(fault.what()), expected);
    }
    const BitwiseFlag& readOnly = flag;
    // Reading through the const operator throws as well, and the value 5 survives both attempts.
    EXPECT_THROW((void)readOnly[index], core::ProgrammingFault);
    EXPECT_EQ(flag.ToInt(), 5);
  }
}

}  // namespace
