/*
 * Turns the real time of each frame into game time and a count of fixed physics steps. Holds live
 * in a table that the TimeHold handles point to weakly, so a handle finds nothing to release once
 * the clock is gone. BeginFrame comes first in a frame, then EnterPhysicsStep and LeavePhysicsStep
 * go around each step it counted.
 */
#include "platform/clock.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

void detail::TimeHoldTable::Remove(uint64_t id) {
  std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
}

TimeHold::TimeHold(TimeHold&& other) noexcept
    : table_(std::move(other.table_)), id_(std::exchange(other.id_, 0)) {}

TimeHold& TimeHold::operator=(TimeHold&& other) noexcept {
  if (this != &other) {
    // The hold already owned must end first, or its entry would stay in the table and keep game
    // time stopped.
    Release();
    table_ = std::move(other.table_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void TimeHold::Release() {
  if (auto table = table_.lock(); table && id_) table->Remove(id_);
  table_.reset();
  id_ = 0;
}

bool TimeHold::held() const {
  auto table = table_.lock();
  if (!table || !id_) return false;
  return std::any_of(table->entries.begin(), table->entries.end(),
                     [this](const detail::TimeHoldTable::Entry& e) { return e.id == id_; });
}

TimeHold Clock::Hold(std::string reason, const void* owner) {
  const uint64_t id = holds_->nextId++;
  holds_->entries.push_back({id, std::move(reason), owner});
  return TimeHold(holds_, id);
}

void Clock::ReleaseHoldsOf(const void* owner) {
  if (!owner) return;
  std::erase_if(holds_->entries, [owner](const detail::TimeHoldTable::Entry& e) { return e.owner == owner; });
}

std::vector<std::string> Clock::holdReasons() const {
  std::vector<std::string> out;
  for (const auto& e : holds_->entries) out.push_back(e.reason);
  return out;
}

int Clock::BeginFrame(double realSeconds) {
  if (!(realSeconds >= 0)) realSeconds = 0;  // also catches NaN
  ++frameCount_;
  realTime_ += realSeconds;
  unscaledFrameTime_ = std::min(realSeconds, kMaxFrameTime);
  frameTime_ = unscaledFrameTime_ * timeScale();
  gameTime_ += frameTime_;

  // At scale 1, a 0.05 s frame with no debt gives 2 steps and carries 0.01 s over.
  physicsDebt_ += frameTime_;
  // A small epsilon keeps 0.1 + 0.1 ... from missing a step through rounding.
  const double steps = std::floor((physicsDebt_ + 1e-9) / kPhysicsStep);
  const int count = static_cast<int>(steps);
  // The epsilon can grant a step slightly early, which would leave a tiny negative debt.
  physicsDebt_ = std::max(0.0, physicsDebt_ - steps * kPhysicsStep);
  return count;
}

void Clock::EnterPhysicsStep() {
  inPhysicsStep_ = true;
  physicsTime_ += kPhysicsStep;
}

void Clock::LeavePhysicsStep() { inPhysicsStep_ = false; }

}  // namespace platform
