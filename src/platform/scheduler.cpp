/*
 * Runs coroutines and timers on the game thread. Start takes over a coroutine's frame and runs it
 * to its first wait; a wait files an Entry with the handle to resume, and RunDue later picks out
 * the ready entries and runs them in order of due time. Finish destroys the frame and drops the
 * state from routines_; entries refer to states weakly, so the waits of a finished routine lapse
 * by themselves. A fault in a routine, timer or condition is caught and reported, and the others
 * go on.
 */
#include "platform/scheduler.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/log.h"

namespace platform {

// ---- Routine plumbing ----

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  // A routine that threw is over: the routine that awaited it must not go on either.
  const auto& state = h.promise().state;
  if (state && state->cancelled) return std::noop_coroutine();
  // Returning the awaiting routine's handle passes control straight to it without a nested resume
  // call. The no-op handle instead returns control to whoever resumed this routine.
  if (auto next = h.promise().continuation) return next;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  // A fault inside a scripted beat ends that routine (and the routines awaiting it) only; the
  // game goes on and the fault is reported.
  std::string line = std::string("the routine") + (state && !state->label.empty() ? " of " + state->label : "") +
                     " threw: " + Faults::CurrentExceptionText();
  if (state && state->scheduler) {
    state->scheduler->ReportFault(std::move(line));
  } else {
    Log("fault: " + line);
  }
  // This flag is what stops the chain: the final awaiter sees it and does not continue the
  // awaiting routine, and Resume then finishes the whole routine.
  if (state) state->cancelled = true;
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    // The exchange leaves the other object empty, so the frame has one owner and is destroyed
    // once.
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// A routine sitting in a wait counts as running here, unlike RoutineState::running, which is set
// only during a resume.
bool RoutineHandle::running() const {
  auto state = state_.lock();
  return state && !state->cancelled && !state->finished;
}

void RoutineHandle::Cancel() {
  if (auto state = state_.lock(); state && state->scheduler) state->scheduler->Cancel(state);
}

namespace {
std::shared_ptr<RoutineState> Require(Routine::Handle h) {
  auto state = h.promise().state;
  if (!state || !state->scheduler) Log("a routine waited without having been started by a scheduler");
  return state;
}
}  // namespace

void Wait::await_suspend(Routine::Handle h) const {
  if (auto s = Require(h)) s->scheduler->ResumeAt(s, h, TimeKind::Game, seconds);
}

void WaitReal::await_suspend(Routine::Handle h) const {
  if (auto s = Require(h)) s->scheduler->ResumeAt(s, h, TimeKind::Real, seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const {
  // A zero delay still waits for a later frame, because RunDue passes over entries filed in the
  // current one.
  if (auto s = Require(h)) s->scheduler->ResumeAt(s, h, TimeKind::Real, 0);
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  if (auto s = Require(h)) s->scheduler->ResumeWhen(s, h, condition);
}

namespace detail {
// The handle is of use only while the routine's state lives, so the state is passed weakly and a
// vanished one makes the call do nothing.
void ResumeLater(const std::weak_ptr<RoutineState>& state, std::coroutine_handle<> h) {
  if (auto s = state.lock(); s && s->scheduler) s->scheduler->ResumeSoon(state, h);
}
void ResumeNow(const std::weak_ptr<RoutineState>& state, std::coroutine_handle<> h) {
  if (auto s = state.lock(); s && s->scheduler) s->scheduler->ResumeNow(s, h);
}
std::weak_ptr<RoutineState> StateOf(Routine::Handle h) { return h.promise().state; }
}  // namespace detail

// ---- Scheduler ----

void Scheduler::RequireGameThread(const char* what) const {
#ifndef NDEBUG
  if (std::this_thread::get_id() == gameThread_) return;
  std::ostringstream message;
  message << "fatal: " << what << " off the game thread (on thread " << std::this_thread::get_id()
          << ", the game thread is " << gameThread_
          << "); routines and timers belong to the game thread: hand work over with World::Post\n";
  std::fputs(message.str().c_str(), stderr);
  // abort need not flush open streams, so the message is pushed out first.
  std::fflush(stderr);
  std::abort();
#else
  (void)what;
#endif
}

Scheduler::~Scheduler() {
  // Goes first, so no filed entry still holds a handle to a frame destroyed below.
  entries_.clear();
  for (auto& state : routines_) {
    // Set before the frame is destroyed: if a destructor in the frame cancels this same routine,
    // Cancel returns early and does not edit routines_ during the loop.
    state->cancelled = true;
    if (state->root) state->root.destroy();
    state->root = {};
  }
}

RoutineHandle Scheduler::Start(Routine routine, const void* owner, std::string label) {
  RequireGameThread("a routine was started");
  if (!routine.valid()) return {};
  auto state = std::make_shared<RoutineState>();
  state->scheduler = this;
  state->owner = owner;
  state->label = std::move(label);
  state->root = routine.release();
  // Must come before the first resume, since the awaiters find the scheduler through the promise.
  // A routine that never waits is already finished when Start returns, and its handle then says it
  // is not running.
  state->root.promise().state = state;
  routines_.push_back(state);
  Resume(state, state->root);
  return RoutineHandle(state);
}

Scheduler::Entry Scheduler::MakeEntry(TimeKind kind, double delay) {
  Entry e;
  e.kind = kind;
  // A negative delay counts as zero. The order number settles ties, and the frame stamp keeps the
  // entry out of the frame it was made in: a timer of 0 seconds set in frame 10 fires in frame 11
  // at the earliest.
  e.due = Now(kind) + std::max(0.0, delay);
  e.order = nextOrder_++;
  e.frame = clock_.frameCount();
  return e;
}

TimerHandle Scheduler::After(double seconds, TimeKind kind, std::function<void()> action, const void* owner,
                             std::string label) {
  RequireGameThread("a timer was scheduled");
  auto timer = std::make_shared<TimerHandle::State>();
  timer->label = std::move(label);
  Entry e = MakeEntry(kind, seconds);
  e.action = std::move(action);
  e.timer = timer;
  e.owner = owner;
  entries_.push_back(std::move(e));
  return TimerHandle(timer);
}

void Scheduler::ResumeAt(const std::shared_ptr<RoutineState>& state, std::coroutine_handle<> h, TimeKind kind,
                         double delay) {
  RequireGameThread("a routine was scheduled to resume");
  Entry e = MakeEntry(kind, delay);
  e.routine = state;
  e.resume = h;
  entries_.push_back(std::move(e));
}

void Scheduler::ResumeWhen(const std::shared_ptr<RoutineState>& state, std::coroutine_handle<> h,
                           std::function<bool()> condition) {
  RequireGameThread("a routine was scheduled to resume");
  // The due time here only gives the routine its place among the entries that run together; the
  // condition decides when. It is first asked in a later frame, even if it already holds.
  Entry e = MakeEntry(TimeKind::Real, 0);
  e.routine = state;
  e.resume = h;
  e.condition = std::move(condition);
  entries_.push_back(std::move(e));
}

void Scheduler::ResumeSoon(const std::weak_ptr<RoutineState>& state, std::coroutine_handle<> h) {
  RequireGameThread("a routine was resumed");
  Entry e = MakeEntry(TimeKind::Real, 0);
  // Lifts the frame test, so the next RunDue takes the entry even within the same frame. One filed
  // while RunDue is working through its due list waits for the following call.
  e.soon = true;
  e.routine = state;
  e.resume = h;
  entries_.push_back(std::move(e));
}

void Scheduler::ResumeNow(const std::shared_ptr<RoutineState>& state, std::coroutine_handle<> h) {
  RequireGameThread("a routine was resumed");
  if (state->cancelled || state->finished) return;
  // A routine cannot be resumed from inside itself; it goes on at the next routine phase.
  if (state->running) {
    ResumeSoon(state, h);
    return;
  }
  Resume(state, h);
}

void Scheduler::Cancel(const std::shared_ptr<RoutineState>& state) {
  RequireGameThread("a routine was cancelled");
  if (state->finished || state->cancelled) return;
  state->cancelled = true;
  // A routine that cancels itself is destroyed once its current resume returns.
  if (!state->running) Finish(state);
}

void Scheduler::CancelOwnedBy(const void* owner) {
  RequireGameThread("routines and timers were cancelled");
  // Null means no owner; without this return it would match all the unowned routines and timers.
  if (!owner) return;
  for (auto& e : entries_) {
    if (e.timer && e.owner == owner) e.timer->cancelled = true;
  }
  // Cancel edits routines_; only the owner's routines are copied aside, so destroying a scene's
  // objects costs nothing for the routines they do not own.
  std::vector<std::shared_ptr<RoutineState>> owned;
  for (const auto& state : routines_) {
    if (state->owner == owner) owned.push_back(state);
  }
  for (const auto& state : owned) Cancel(state);
}

// Splits the entries into due and waiting, asks the conditions of the waiting ones, then sorts and
// runs what is due. The due list is local, so actions and routines may file new entries while it
// is being run.
void Scheduler::RunDue() {
  RequireGameThread("due routines and timers were run");
  const int64_t frame = clock_.frameCount();
  std::vector<Entry> due;
  std::vector<Entry> waiting;
  waiting.reserve(entries_.size());
  for (auto& e : entries_) {
    // A timer entry dies when it is cancelled, a routine entry when its state is gone.
    const bool dead = (e.timer && e.timer->cancelled) || (!e.timer && e.routine.expired());
    if (dead) continue;
    bool ready = false;
    if (e.soon) {
      ready = true;
    } else if (e.frame < frame) {
      // The small tolerance absorbs rounding in a clock built from many steps: ten steps of 0.1
      // add up to 0.9999999999999999, which must still meet a due time of 1.0. Entries with a
      // condition are held back for the loop below.
      ready = e.condition ? false : Now(e.kind) + 1e-9 >= e.due;
    }
    (ready ? due : waiting).push_back(std::move(e));
  }
  entries_ = std::move(waiting);
  // Conditions are checked after the clock-driven entries have been split off, in their order.
  std::vector<Entry> still;
  for (auto& e : entries_) {
    if (e.condition && e.frame < frame) {
      bool holds = false;
      try {
        holds = e.condition();
      } catch (...) {
        // The routine cannot go on from a wait it cannot decide; it ends, reported.
        auto state = e.routine.lock();
        ReportFault(std::string("the wait condition of the routine") +
                    (state && !state->label.empty() ? " of " + state->label : "") +
                    " threw: " + Faults::CurrentExceptionText());
        if (state) Cancel(state);
        continue;
      }
      if (holds) {
        due.push_back(std::move(e));
        continue;
      }
    }
    still.push_back(std::move(e));
  }
  entries_ = std::move(still);

  std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
    if (a.due != b.due) return a.due < b.due;
    return a.order < b.order;
  });
  for (auto& e : due) {
    if (e.timer) {
      // Asked again because an action earlier in this same pass may have cancelled the timer.
      // Routines are tested again below for the same reason.
      if (e.timer->cancelled) continue;
      e.timer->fired = true;
      try {
        e.action();
      } catch (...) {
        ReportFault(std::string("the timer") + (e.timer->label.empty() ? "" : " of " + e.timer->label) +
                    " threw: " + Faults::CurrentExceptionText());
      }
    } else if (auto state = e.routine.lock()) {
      if (!state->cancelled && !state->finished) Resume(state, e.resume);
    }
  }
}

void Scheduler::ReportFault(std::string line) {
  if (faults_) {
    faults_->Report(std::move(line));
  } else {
    Log("fault: " + line);
  }
}

void Scheduler::Resume(const std::shared_ptr<RoutineState>& state, std::coroutine_handle<> h) {
  // While this is set, Cancel puts off destroying the frame and ResumeNow files an entry instead
  // of resuming. It is sure to be reset, because unhandled_exception keeps a routine's exception
  // from leaving resume.
  state->running = true;
  h.resume();
  state->running = false;
  // The handle resumed may belong to an inner routine, so the root is what tells whether the whole
  // routine is over.
  if (state->cancelled || state->root.done()) Finish(state);
}

void Scheduler::Finish(const std::shared_ptr<RoutineState>& state) {
  // Set before the frame is destroyed, so a Cancel from a destructor inside it returns early. The
  // caller must hold its own shared pointer: a reference into routines_ would be erased under it,
  // which is why CancelOwnedBy works on copies.
  state->finished = true;
  if (state->root) state->root.destroy();
  state->root = {};
  std::erase(routines_, state);
}

}  // namespace platform
