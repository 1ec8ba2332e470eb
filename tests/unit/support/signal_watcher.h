#pragma once

// Records every raise of a signal with its arguments, so that a test says what fired and with
// what instead of wiring a lambda for it:
//
//   SignalWatcher clicks(button->clicked);
//   ... tap ...
//   EXPECT_EQ(clicks.count(), 1u);
//
//   SignalWatcher values(slider->valueChanged);
//   EXPECT_EQ(values.raises(), (std::vector<float>{0.5f, 1.0f}));   // one argument: the values
//
//   SignalWatcher<int, std::string> scores(board.scored);
//   EXPECT_EQ(scores.last(), std::make_tuple(3, std::string("Ali"))); // more: tuples
//
// Arguments are copied; a reference to a non-const object (a component telling who it is) is
// kept as its address. The watcher disconnects when it goes.

#include <gtest/gtest.h>

#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/signal.h"

namespace testsupport {

namespace detail {
template <typename A>
using Recorded = std::conditional_t<std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>,
                                    std::remove_reference_t<A>*, std::decay_t<A>>;
template <typename A>
Recorded<A> Record(std::remove_reference_t<A>& a) {
  if constexpr (std::is_pointer_v<Recorded<A>> && !std::is_pointer_v<std::decay_t<A>>) {
    return &a;
  } else {
    return a;
  }
}
template <typename... Args>
struct RaiseOf {
  using type = std::tuple<Recorded<Args>...>;
};
template <typename A>
struct RaiseOf<A> {
  using type = Recorded<A>;
};
}  // namespace detail

template <typename... Args>
class SignalWatcher {
 public:
  // One raise: the argument when there is one, a tuple of them otherwise (empty for none).
  using Raise = typename detail::RaiseOf<Args...>::type;

  explicit SignalWatcher(platform::Signal<Args...>& signal)
      : connection_(signal.Connect([this](Args... args) { Note(args...); })) {}
  ~SignalWatcher() { connection_.Disconnect(); }
  SignalWatcher(const SignalWatcher&) = delete;
  SignalWatcher& operator=(const SignalWatcher&) = delete;

  size_t count() const { return raises_.size(); }
  bool fired() const { return !raises_.empty(); }
  const std::vector<Raise>& raises() const { return raises_; }
  // The latest raise; a test failure (and a default value) when there was none.
  Raise last() const {
    if (raises_.empty()) {
      ADD_FAILURE() << "the watched signal never fired";
      return Raise{};
    }
    return raises_.back();
  }
  void Clear() { raises_.clear(); }

 private:
  void Note(Args... args) {
    if constexpr (sizeof...(Args) == 1) {
      raises_.push_back(detail::Record<Args...>(args...));
    } else {
      raises_.emplace_back(detail::Record<Args>(args)...);
    }
  }

  std::vector<Raise> raises_;
  platform::Connection connection_;
};

template <typename... Args>
SignalWatcher(platform::Signal<Args...>&) -> SignalWatcher<Args...>;

}  // namespace testsupport
