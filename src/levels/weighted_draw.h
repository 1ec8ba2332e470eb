#pragma once

// The draw an order is picked by: each index comes up with the probability of its weight over
// the sum of all weights.

#include <cstdint>
#include <vector>

#include "platform/random.h"

namespace levels {

// Walks the list, drawing r in [0, total) at each index but the last and taking the index when
// r falls below its weight, else leaving its weight out of the total. The last index is taken
// when none was, so a single entry needs no draw at all. Empty lists give -1.
int GetRandomWeightIndex(const std::vector<int32_t>& weights, platform::Random& random);

}  // namespace levels
