#pragma once

// Economy values (counting animations, discounted prices, offline income, timers) round to
// the nearest integer with halves going to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.

#include <cstdint>

namespace core {

// Values beyond the int32 range saturate; not-a-number gives 0.
int32_t RoundHalfToEven(double value);

}  // namespace core
