// The draw an order is picked by, over the world's seeded generator.

#include <gtest/gtest.h>

#include <vector>

#include "levels/weighted_draw.h"
#include "platform/random.h"

namespace {

using levels::GetRandomWeightIndex;

// Checks the weighted draw that returns an index into a list of weights, using generators with
// fixed seeds so that each run is the same. It covers the outcomes that leave nothing to chance,
// the share each index gets over many draws, and that equal seeds give equal results.
TEST(WeightedDraw, FixedOutcomes) {
  struct Case {
    const char* name;
    std::vector<int32_t> weights;
    int expected;
  } cases[] = {
      {"only the last entry weighs", {0, 0, 0, 5}, 3},
      {"only the first entry weighs", {4, 0, 0}, 0},
      {"a single entry", {7}, 0},
      {"a single entry of weight 0", {0}, 0},
      {"nothing to draw from", {}, -1},
  };
  for (const Case& c : cases) {
    platform::Random random(11);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(GetRandomWeightIndex(c.weights, random), c.expected) << c.name;
  }
}

TEST(WeightedDraw, ASingleEntryTakesNoDraw) {
  platform::Random used(5), untouched(5);
  EXPECT_EQ(GetRandomWeightIndex({3}, used), 0);
  // Both generators start from the same seed. Their next values agree only if the draw above took
  // nothing from the first.
  EXPECT_EQ(used.Range(0, 1000000), untouched.Range(0, 1000000));
}

TEST(WeightedDraw, EachIndexComesUpByItsShareOfTheWeights) {
  platform::Random random(2024);
  const std::vector<int32_t> weights{5, 4, 3, 0, 8};
  std::vector<int> counts(weights.size(), 0);
  const int draws = 40000;
  for (int i = 0; i < draws; ++i) ++counts[GetRandomWeightIndex(weights, random)];
  for (size_t i = 0; i < weights.size(); ++i) {
    // The weights add up to 20, so index 0 should come up in 5 / 20 = 0.25 of the draws.
    EXPECT_NEAR(counts[i] / double(draws), weights[i] / 20.0, 0.01) << "index " << i;
  }
  // The tolerance above would let about 400 hits through; a weight of 0 must give none.
  EXPECT_EQ(counts[3], 0);
}

TEST(WeightedDraw, TheSameSeedDrawsTheSameOrders) {
  platform::Random a(99), b(99);
  const std::vector<int32_t> weights{5, 4, 3};
  for (int i = 0; i < 100; ++i) ASSERT_EQ(GetRandomWeightIndex(weights, a), GetRandomWeightIndex(weights, b));
}

}  // namespace
