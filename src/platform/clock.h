#pragma once

// Game time and real time of the frame loop.
//
// Game time advances by the frame time multiplied by the time scale, so it stretches in slow
// motion (0.1) and stands still when paused (0). Real time always advances. Physics steps are a
// fixed 0.02 s of game time: a frame runs as many steps as the game time it covers holds, and a
// slow frame is capped so that the game slows down instead of spiralling.

#include <cstdint>

namespace platform {

class Clock {
 public:
  static constexpr double kPhysicsStep = 0.02;
  // The longest stretch of real time one frame may cover; a slower frame is counted as this.
  static constexpr double kMaxFrameTime = 1.0 / 3.0;

  // Starts a frame that covered `realSeconds` of real time. Returns the number of physics steps
  // the frame must run.
  int BeginFrame(double realSeconds);
  // Called around each physics step so that frame time reads the step length inside it.
  void EnterPhysicsStep();
  void LeavePhysicsStep();

  double timeScale() const { return timeScale_; }
  // Negative scales are treated as 0.
  void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }

  // Game seconds covered by this frame (the physics step length during a physics step).
  double frameTime() const { return inPhysicsStep_ ? kPhysicsStep : frameTime_; }
  // Real seconds covered by this frame, whatever the time scale.
  double unscaledFrameTime() const { return unscaledFrameTime_; }
  double gameTime() const { return gameTime_; }
  double realTime() const { return realTime_; }
  double physicsTime() const { return physicsTime_; }
  int64_t frameCount() const { return frameCount_; }

  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 30; }
  int vsyncCount() const { return vsyncCount_; }
  void SetVsyncCount(int count) { vsyncCount_ = count < 0 ? 0 : count; }

 private:
  double timeScale_ = 1.0;
  double frameTime_ = 0;
  double unscaledFrameTime_ = 0;
  double gameTime_ = 0;
  double realTime_ = 0;
  double physicsTime_ = 0;
  double physicsDebt_ = 0;  // game time not yet covered by physics steps
  int64_t frameCount_ = 0;
  int targetFrameRate_ = 30;
  int vsyncCount_ = 0;
  bool inPhysicsStep_ = false;
};

}  // namespace platform
