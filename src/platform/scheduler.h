#pragma once

// Timers and routines. Everything runs on the game thread, in the routine phase of the frame.
// The game thread is the one that made the scheduler (the world's); debug builds stop the game
// with a message naming the fault when another thread starts, resumes, schedules or cancels
// anything here. Work from other threads reaches routines through World::Post.
//
// A wait never ends in the frame it was started in: it ends in the first later frame whose
// clock has reached its end time (game time for Wait and game timers, real time for WaitReal and
// real timers). At time scale 0 game time stands still, so game waits hold until it moves again.
// Due entries run in order of their end time, then in the order they were scheduled.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/faults.h"
#include "platform/routine.h"

namespace platform {

enum class TimeKind { Game, Real };

struct RoutineState {
  class Scheduler* scheduler = nullptr;
  Routine::Handle root;
  const void* owner = nullptr;
  bool running = false;    // inside a resume right now
  bool cancelled = false;
  bool finished = false;
  std::string label;       // names it when it throws: "Canvas/Play (Button)"
};

class TimerHandle {
 public:
  struct State {
    bool cancelled = false;
    bool fired = false;
    std::string label;  // names it when it throws
  };
  TimerHandle() = default;
  explicit TimerHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}
  bool pending() const { return state_ && !state_->cancelled && !state_->fired; }
  void Cancel() {
    if (state_) state_->cancelled = true;
  }

 private:
  std::shared_ptr<State> state_;
};

class Scheduler {
 public:
  // What routines and timers throw is reported to `faults` (when given).
  explicit Scheduler(const Clock& clock, Faults* faults = nullptr)
      : clock_(clock), faults_(faults), gameThread_(std::this_thread::get_id()) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the routine at once up to its first wait. `owner` (a component, or null) lets the
  // owner's routines be cancelled together.
  // `label` names the routine in fault reports.
  RoutineHandle Start(Routine routine, const void* owner = nullptr, std::string label = {});

  // Calls `action` once after `seconds` of game or real time.
  TimerHandle After(double seconds, TimeKind kind, std::function<void()> action, const void* owner = nullptr,
                    std::string label = {});

  // Cancels every routine and timer started with this owner.
  void CancelOwnedBy(const void* owner);

  // The routine phase of a frame: resumes due routines and fires due timers.
  void RunDue();

  // Routines still alive and timers still pending.
  size_t routineCount() const { return routines_.size(); }
  size_t pendingCount() const { return entries_.size(); }

  // Used by the awaiters of routine.h.
  void ResumeAt(const std::shared_ptr<RoutineState>& state, std::coroutine_handle<> h, TimeKind kind, double delay);
  void ResumeWhen(const std::shared_ptr<RoutineState>& state, std::coroutine_handle<> h, std::function<bool()> condition);
  void ResumeSoon(const std::weak_ptr<RoutineState>& state, std::coroutine_handle<> h);
  void ResumeNow(const std::shared_ptr<RoutineState>& state, std::coroutine_handle<> h);
  void Cancel(const std::shared_ptr<RoutineState>& state);
  void ReportFault(std::string line);

 private:
  struct Entry {
    TimeKind kind = TimeKind::Game;
    double due = 0;
    uint64_t order = 0;
    int64_t frame = 0;                    // frame in which it was scheduled
    bool soon = false;                    // resume at the next routine phase, whatever the frame
    std::weak_ptr<RoutineState> routine;
    std::coroutine_handle<> resume;
    std::function<bool()> condition;
    std::function<void()> action;
    std::shared_ptr<TimerHandle::State> timer;
    const void* owner = nullptr;
  };

  Entry MakeEntry(TimeKind kind, double delay);
  double Now(TimeKind kind) const { return kind == TimeKind::Game ? clock_.gameTime() : clock_.realTime(); }
  void Resume(const std::shared_ptr<RoutineState>& state, std::coroutine_handle<> h);
  void Finish(const std::shared_ptr<RoutineState>& state);
  // Debug builds: aborts, naming `what`, when called off the game thread.
  void RequireGameThread(const char* what) const;

  const Clock& clock_;
  Faults* faults_ = nullptr;
  std::vector<Entry> entries_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  uint64_t nextOrder_ = 0;
  const std::thread::id gameThread_;
};

}  // namespace platform
