/*
 * Splits the value into its floor and the fraction above it, then clamps before the cast, since
 * casting an out-of-range double to int32_t is undefined.
 */
#include "core/rounding.h"

#include <cmath>
#include <limits>

namespace core {

int32_t RoundHalfToEven(double value) {
  if (std::isnan(value)) return 0;
  double lower = std::floor(value);
  double fraction = value - lower;
  double rounded = lower;
  // For -2.5 the floor is -3 and the fraction 0.5; fmod gives -1, which counts as odd, so the
  // result is -2.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0)) rounded = lower + 1.0;
  if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(rounded);
}

}  // namespace core
