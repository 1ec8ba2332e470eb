#pragma once

// Routines: C++20 coroutines that the scheduler resumes on the game thread, so a scripted beat
// reads as its list of steps:
//
//   platform::Routine Intro(Speaker& s) {
//     co_await platform::Wait(2.0);                 // game time: stretches with the time scale
//     co_await platform::WaitReal(0.5);             // real time
//     bool yes = co_await platform::WaitCallback<bool>([](auto done) { Ask(done); });
//     int points = co_await board.scored;            // the next raise of a signal (signal.h)
//     co_await OtherBeat();                          // runs another routine to its end
//   }
//
// A routine does nothing until it is started (Scheduler::Start or Component::StartRoutine).
// Cancelling it destroys its frame, and the frames of the routines it is waiting on, at once.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace platform {

class Scheduler;
struct RoutineState;

class Routine {
 public:
  struct promise_type {
    std::shared_ptr<RoutineState> state;        // shared by every frame of one started routine
    std::coroutine_handle<> continuation;        // the routine awaiting this one, if any

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }
  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it inside the awaiting one and continues when it ends.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    template <typename P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
      child.promise().state = parent.promise().state;
      child.promise().continuation = parent;
      return child;
    }
    void await_resume() noexcept {}
  };
  Awaiter operator co_await() && { return Awaiter{handle_}; }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// A started routine: lets the owner ask whether it still runs and cancel it.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
  bool running() const;
  void Cancel();

 private:
  std::weak_ptr<RoutineState> state_;
};

// Suspends the routine for `seconds` of game time (at least until the next frame).
struct Wait {
  explicit Wait(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Suspends the routine for `seconds` of real time (at least until the next frame).
struct WaitReal {
  explicit WaitReal(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Suspends the routine until the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// The awaiters below that hold callables have constructors on purpose: g++ 12 destroys an
// aggregate-initialised temporary of a co_await twice.

// Suspends the routine until `condition` holds; checked once a frame.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const { return condition && condition(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

namespace detail {
// Queues the routine of `h` to resume at the next routine phase; safe to call from any callback
// on the game thread, and a no-op once the routine has been cancelled.
void ResumeLater(const std::weak_ptr<RoutineState>& state, std::coroutine_handle<> h);
// Resumes the routine of `h` at once, inside the caller (a signal's raise); a no-op once the
// routine has been cancelled.
void ResumeNow(const std::weak_ptr<RoutineState>& state, std::coroutine_handle<> h);
std::weak_ptr<RoutineState> StateOf(Routine::Handle h);
}  // namespace detail

// Suspends the routine until the callback handed to `start` is called (a web answer, the end of
// a conversation). The callback's value is the result of the co_await. Calling it twice, or
// after the routine was cancelled, does nothing.
template <typename T = void>
struct WaitCallback {
  explicit WaitCallback(std::function<void(std::function<void(T)>)> s) : start(std::move(s)) {}
  std::function<void(std::function<void(T)>)> start;
  std::shared_ptr<std::optional<T>> result = std::make_shared<std::optional<T>>();
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    auto state = detail::StateOf(h);
    auto slot = result;
    start([state, slot, h](T value) {
      if (slot->has_value()) return;
      *slot = std::move(value);
      detail::ResumeLater(state, h);
    });
  }
  T await_resume() const { return std::move(**result); }
};

template <>
struct WaitCallback<void> {
  explicit WaitCallback(std::function<void(std::function<void()>)> s) : start(std::move(s)) {}
  std::function<void(std::function<void()>)> start;
  std::shared_ptr<bool> called = std::make_shared<bool>(false);
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    auto state = detail::StateOf(h);
    auto flag = called;
    start([state, flag, h]() {
      if (*flag) return;
      *flag = true;
      detail::ResumeLater(state, h);
    });
  }
  void await_resume() const noexcept {}
};

}  // namespace platform
