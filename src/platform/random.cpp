#include "platform/random.h"

#include <utility>

namespace platform {

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Work in 64 bits so that a range as wide as the whole int does not overflow.
  std::uniform_int_distribution<int64_t> dist(min, static_cast<int64_t>(max) - 1);
  return static_cast<int>(dist(engine_));
}

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  // 24 random bits give every float step of [0, 1] including both ends.
  constexpr uint32_t kSteps = (1u << 24);
  std::uniform_int_distribution<uint32_t> dist(0, kSteps);
  const double t = static_cast<double>(dist(engine_)) / kSteps;
  return static_cast<float>(min + (static_cast<double>(max) - min) * t);
}

}  // namespace platform
