/*
 * Picks an index in one pass, with successive draws against a shrinking total.
 */
#include "levels/weighted_draw.h"

namespace levels {

int GetRandomWeightIndex(const std::vector<int32_t>& weights, platform::Random& random) {
  if (weights.empty()) return -1;
  int64_t total = 0;
  for (int32_t w : weights) total += w;
  const int count = static_cast<int>(weights.size());
  for (int i = 0; i < count - 1; ++i) {
    const int64_t r = random.Range(0, static_cast<int>(total));
    if (r < weights[i]) return i;
    // With weights 2, 3, 5, index 1 is reached in 8 of 10 cases and then wins 3 of 8, so 3 of 10
    // overall.
    total -= weights[i];
  }
  return count - 1;
}

}  // namespace levels
