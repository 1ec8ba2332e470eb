#pragma once

// Game time and real time of the frame loop, and the one owner of game time's speed.
//
// Game time advances by the frame time multiplied by the time scale, so it stretches in slow
// motion (0.1). Real time always advances. Physics steps are a fixed 0.02 s of game time: a frame
// runs as many steps as the game time it covers holds, and a slow frame is capped so that the
// game slows down instead of spiralling.
//
// Several things stop game time at once (a pause page, a game-over panel, the window losing the
// focus), so a stop is a hold that its owner takes and releases rather than a write of 0:
//
//   platform::TimeHold pause = world.clock().Hold("pause page");
//   ...
//   pause.Release();   // or let it go out of scope
//
// Game time stands while any hold is taken and otherwise runs at the scale last set with
// SetTimeScale, so releasing one stop never undoes another, nor a slow motion set before it.
// A hold taken for a component (Component::HoldTime) also ends when that component's object is
// destroyed, so a scene that goes releases the holds its objects took.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

namespace detail {
struct TimeHoldTable {
  struct Entry {
    uint64_t id;
    std::string reason;
    const void* owner;
  };
  std::vector<Entry> entries;
  uint64_t nextId = 1;
  void Remove(uint64_t id);
};
}  // namespace detail

// A taken stop of game time. Move-only; released by Release() or when it is destroyed. Outliving
// its clock is harmless.
class TimeHold {
 public:
  TimeHold() = default;
  TimeHold(TimeHold&& other) noexcept;
  TimeHold& operator=(TimeHold&& other) noexcept;
  TimeHold(const TimeHold&) = delete;
  TimeHold& operator=(const TimeHold&) = delete;
  ~TimeHold() { Release(); }

  void Release();
  // Still taken: not released, and its owner (if any) not destroyed.
  bool held() const;

 private:
  friend class Clock;
  TimeHold(std::weak_ptr<detail::TimeHoldTable> table, uint64_t id) : table_(std::move(table)), id_(id) {}
  std::weak_ptr<detail::TimeHoldTable> table_;
  uint64_t id_ = 0;
};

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

  // The scale game time runs at now: 0 while any hold is taken, otherwise the scale last set.
  double timeScale() const { return held() ? 0 : timeScale_; }
  // The scale last set, whatever holds are taken.
  double timeScaleSetting() const { return timeScale_; }
  // Slow motion and the like; negative scales are treated as 0. Holds still stop time.
  void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }

  // Stops game time until the hold is released. `reason` names it for reports and scripts.
  // With an `owner`, the hold also ends when ReleaseHoldsOf(owner) is called (the world does
  // so when a component is destroyed).
  [[nodiscard]] TimeHold Hold(std::string reason, const void* owner = nullptr);
  void ReleaseHoldsOf(const void* owner);
  bool held() const { return !holds_->entries.empty(); }
  // The reasons of the holds taken, oldest first.
  std::vector<std::string> holdReasons() const;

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
  std::shared_ptr<detail::TimeHoldTable> holds_ = std::make_shared<detail::TimeHoldTable>();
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
