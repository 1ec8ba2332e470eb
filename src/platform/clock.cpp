#include "platform/clock.h"

#include <algorithm>
#include <cmath>

namespace platform {

int Clock::BeginFrame(double realSeconds) {
  if (!(realSeconds >= 0)) realSeconds = 0;  // also catches NaN
  ++frameCount_;
  realTime_ += realSeconds;
  unscaledFrameTime_ = std::min(realSeconds, kMaxFrameTime);
  frameTime_ = unscaledFrameTime_ * timeScale_;
  gameTime_ += frameTime_;

  physicsDebt_ += frameTime_;
  // A small epsilon keeps 0.1 + 0.1 ... from missing a step through rounding.
  const double steps = std::floor((physicsDebt_ + 1e-9) / kPhysicsStep);
  const int count = static_cast<int>(steps);
  physicsDebt_ = std::max(0.0, physicsDebt_ - steps * kPhysicsStep);
  return count;
}

void Clock::EnterPhysicsStep() {
  inPhysicsStep_ = true;
  physicsTime_ += kPhysicsStep;
}

void Clock::LeavePhysicsStep() { inPhysicsStep_ = false; }

}  // namespace platform
