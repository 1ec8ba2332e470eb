#pragma once

// The one random generator of the game. Tests seed it; the game seeds it from the clock.

#include <cstdint>
#include <random>

namespace platform {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}
  void Seed(uint64_t seed) { engine_.seed(seed); }

  // Uniform over [min, max): the upper bound is never drawn. Returns `min` when max <= min.
  int Range(int min, int max);
  // Uniform over [min, max]: both bounds can be drawn. Bounds given the wrong way round are swapped.
  float Range(float min, float max);
  // Uniform over [0, 1].
  float Value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace platform
