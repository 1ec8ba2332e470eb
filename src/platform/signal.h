#pragma once

// Signals: the one way a part of the game tells whoever listens that something happened (a
// click, a changed language, a scene that has appeared).
//
//   platform::Signal<int> scored;
//   scored.Connect(*this, [this](int points) { Show(points); });  // ends with this component
//   scored.Connect(*this, &ScoreBoard::Show);                      // the same, by method
//   platform::Connection c = scored.Connect([](int) { ... });      // until c.Disconnect()
//   scored.Raise(3);
//   int points = co_await scored;                                  // inside a routine
//
// - Listeners are called in the order they connected. A connection made while the signal is
//   being raised is first called by the next raise; a connection that ends during a raise
//   (disconnected, or its owner destroyed) is not called again, not even later in that raise.
// - A connection with an owner (a component or an object) ends when the owner is destroyed:
//   from the moment its destruction is asked for, no call reaches it. The owner is watched
//   through its own lifetime, never through a pointer that could outlive it.
// - `co_await signal` suspends a routine until the next raise and gives that raise's
//   arguments: nothing for a signal without arguments, the value for one, a tuple for more
//   (references to non-const objects stay references). The routine resumes inside the raise,
//   in its place among the listeners, so what the arguments refer to is still there. A
//   cancelled routine is never resumed and leaves no connection behind. A routine waiting on a
//   signal that is destroyed waits until it is cancelled.
// - A signal and everything it calls belong to the game thread.
// - A listener may destroy the signal it hears; the raise then stops safely.
// - A listener that throws is a fault of that listener alone (see faults.h): it is reported at
//   once, naming the listener's owner ("a listener of Path (Type) threw: ..."), and the raise goes
//   on with the listeners after it. The raiser never sees the exception, so a button, a timer or
//   a scene change that raised is not cut short by someone who listened.

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/routine.h"

namespace platform {

class Component;
class Object;

namespace detail {

// The untyped side of a signal, which connections talk to.
class SignalCore {
 public:
  virtual ~SignalCore() = default;
  virtual void Disconnect(uint64_t id) = 0;
  virtual bool Connected(uint64_t id) const = 0;
};

// Whom a connection belongs to. Without an owner it lasts until it is disconnected.
class ConnectionOwner {
 public:
  ConnectionOwner() = default;
  explicit ConnectionOwner(const Component& component);
  explicit ConnectionOwner(const Object& object);
  // The owner is destroyed, or its destruction has been asked for.
  bool Gone() const;
  // " of Path (Type)", " of Path" for an object, or " without an owner": for fault reports.
  std::string Describe() const;

 private:
  enum class Kind { None, Component, Object };
  Kind kind_ = Kind::None;
  std::weak_ptr<const void> watch_;
};

// How an argument is kept for a routine that awaits the signal: references to objects the
// listener may change stay references, everything else is copied.
template <typename A>
using KeptArgument =
    std::conditional_t<std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>, A,
                       std::decay_t<A>>;

template <typename... Args>
struct AwaitResult {
  using type = std::tuple<KeptArgument<Args>...>;
};
template <>
struct AwaitResult<> {
  using type = void;
};
template <typename A>
struct AwaitResult<A> {
  using type = KeptArgument<A>;
};

// Inside a catch block: reports the exception a listener threw to the current world's faults
// (only logged when there is no world).
void ReportListenerFault(const ConnectionOwner& owner);

}  // namespace detail

// One listener's place on a signal. Copies name the same connection; ending it through any of
// them ends it. Disconnecting after the signal itself has gone does nothing.
class Connection {
 public:
  Connection() = default;
  bool connected() const {
    auto core = core_.lock();
    return core && core->Connected(id_);
  }
  void Disconnect() {
    if (auto core = core_.lock()) core->Disconnect(id_);
    core_.reset();
  }

 private:
  template <typename...>
  friend class Signal;
  Connection(std::weak_ptr<detail::SignalCore> core, uint64_t id) : core_(std::move(core)), id_(id) {}
  std::weak_ptr<detail::SignalCore> core_;
  uint64_t id_ = 0;
};

template <typename... Args>
class Signal {
  static_assert((!std::is_rvalue_reference_v<Args> && ...), "every listener gets the same arguments");

 public:
  using Handler = std::function<void(Args...)>;

  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  // Connections move with the signal; a signal that is gone (or replaced) calls no one, not even
  // the rest of a raise in progress.
  Signal(Signal&&) noexcept = default;
  Signal& operator=(Signal&& other) noexcept {
    if (this != &other) {
      DisconnectAll();
      core_ = std::move(other.core_);
    }
    return *this;
  }
  ~Signal() { DisconnectAll(); }

  Connection Connect(Handler handler) { return Add(detail::ConnectionOwner(), std::move(handler)); }
  Connection Connect(const Component& owner, Handler handler) {
    return Add(detail::ConnectionOwner(owner), std::move(handler));
  }
  Connection Connect(const Object& owner, Handler handler) {
    return Add(detail::ConnectionOwner(owner), std::move(handler));
  }
  // Calls a method of the owning component; the connection ends with it.
  template <std::derived_from<Component> C, typename Method>
    requires std::is_member_function_pointer_v<Method>
  Connection Connect(C& owner, Method method) {
    return Connect(static_cast<const Component&>(owner),
                   [&owner, method](Args... args) { std::invoke(method, owner, args...); });
  }

  void Disconnect(Connection& connection) {
    if (core_ && connection.core_.lock() == core_) connection.Disconnect();
  }
  void DisconnectAll() {
    if (!core_) return;
    for (auto& e : core_->entries) core_->End(*e);
    core_->Compact();
  }

  // Some connection is live and its owner is still there.
  bool HasConnections() const { return connectionCount() > 0; }
  size_t connectionCount() const {
    size_t n = 0;
    if (core_) {
      for (const auto& e : core_->entries) n += (e->live && !e->owner.Gone()) ? 1 : 0;
    }
    return n;
  }

  void Raise(Args... args) const {
    if (!core_) return;
    std::shared_ptr<Core> core = core_;  // a listener may destroy the signal
    ++core->raising;
    struct Finish {
      Core& core;
      ~Finish() {
        --core.raising;
        core.Compact();
      }
    } finish{*core};
    const size_t count = core->entries.size();  // connections made during the raise wait
    for (size_t i = 0; i < count; ++i) {
      Entry& e = *core->entries[i];
      if (!e.live) continue;
      if (e.owner.Gone()) {
        core->End(e);
        continue;
      }
      try {
        e.handler(args...);
      } catch (...) {
        detail::ReportListenerFault(e.owner);
      }
    }
  }

  class Awaiter;
  Awaiter operator co_await() { return Awaiter(*this); }

 private:
  struct Entry {
    uint64_t id;
    detail::ConnectionOwner owner;
    Handler handler;
    bool live = true;
  };

  struct Core final : detail::SignalCore {
    // Entries are only removed outside raises, so a handler is never destroyed while it runs.
    std::vector<std::unique_ptr<Entry>> entries;
    uint64_t lastId = 0;
    int raising = 0;
    bool ended = false;  // some entry waits to be removed

    void End(Entry& e) {
      e.live = false;
      ended = true;
    }
    void Compact() {
      if (raising > 0) return;
      std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return !e->live || e->owner.Gone(); });
      ended = false;
    }
    void Disconnect(uint64_t id) override {
      for (auto& e : entries) {
        if (e->id == id) End(*e);
      }
      if (ended) Compact();
    }
    bool Connected(uint64_t id) const override {
      for (const auto& e : entries) {
        if (e->id == id) return e->live && !e->owner.Gone();
      }
      return false;
    }
  };

  Connection Add(detail::ConnectionOwner owner, Handler handler) {
    if (!core_) core_ = std::make_shared<Core>();
    core_->Compact();  // forget listeners whose owners went, even on a signal rarely raised
    const uint64_t id = ++core_->lastId;
    core_->entries.push_back(std::make_unique<Entry>(Entry{id, std::move(owner), std::move(handler)}));
    return Connection(core_, id);
  }

  std::shared_ptr<Core> core_;  // made at the first connection
};

// What `co_await signal` waits with. It has a constructor on purpose (see routine.h).
template <typename... Args>
class Signal<Args...>::Awaiter {
 public:
  using Result = typename detail::AwaitResult<Args...>::type;

  explicit Awaiter(Signal& signal) : signal_(signal) {}
  Awaiter(const Awaiter&) = delete;
  Awaiter& operator=(const Awaiter&) = delete;
  // The routine's frame goes (it ended, or was cancelled): nothing may call into it afterwards.
  ~Awaiter() { connection_.Disconnect(); }

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    std::weak_ptr<RoutineState> state = detail::StateOf(h);
    connection_ = signal_.Connect([this, state, h](Args... args) {
      connection_.Disconnect();
      result_.emplace(args...);
      // Last: the resumed routine may end and take this awaiter with it.
      detail::ResumeNow(state, h);
    });
  }
  Result await_resume() {
    if constexpr (sizeof...(Args) == 1) {
      return std::get<0>(std::move(*result_));
    } else if constexpr (sizeof...(Args) > 1) {
      return std::move(*result_);
    }
  }

 private:
  Signal& signal_;
  Connection connection_;
  std::optional<std::tuple<detail::KeptArgument<Args>...>> result_;
};

}  // namespace platform
