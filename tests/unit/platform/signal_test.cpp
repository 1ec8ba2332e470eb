// Signals: the order of listeners, connections that end with their owners, raises that change
// the listener list, and routines that wait for a raise.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "../support/signal_watcher.h"
#include "engine_test_components.h"
#include "platform/signal.h"
#include "../support/frames.h"

namespace {

using platform::Component;
using platform::Connection;
using platform::Object;
using platform::Signal;
using platform::World;
using testsupport::SignalWatcher;

// Checks signals by logging what handlers hear and comparing the log with the exact order
// expected. The first tests use plain handlers and handlers tied to an object or component, and
// change the listener list, its owners or the signal itself, often in the middle of a raise. The
// later ones start routines that suspend on a signal, so a raise both delivers the value and runs
// the routine on to its next wait. Signals and results are passed to routines by reference and so
// have to outlive them.
class Listener : public Component {
 public:
  std::vector<int> heard;
  void Hear(int n) { heard.push_back(n); }
};
KUCHEH_COMPONENT(Listener);

TEST(Signal, ListenersHearEachRaiseInTheOrderTheyConnectedUntilDisconnected) {
  Signal<int, const std::string&> said;
  std::vector<std::string> log;
  // The returned connection is dropped here, yet the handler stays connected: letting go of a
  // Connection does not disconnect it.
  said.Connect([&](int n, const std::string& s) { log.push_back("a" + std::to_string(n) + s); });
  Connection b = said.Connect([&](int n, const std::string& s) { log.push_back("b" + std::to_string(n) + s); });
  said.Connect([&](int n, const std::string& s) { log.push_back("c" + std::to_string(n) + s); });
  SignalWatcher watch(said);
  said.Raise(1, "x");
  said.Disconnect(b);
  said.Raise(2, "y");
  EXPECT_EQ(log, (std::vector<std::string>{"a1x", "b1x", "c1x", "a2y", "c2y"}));
  EXPECT_EQ(watch.raises(), (std::vector<std::tuple<int, std::string>>{{1, "x"}, {2, "y"}}));
  EXPECT_FALSE(b.connected());
  b.Disconnect();  // twice is harmless
  // Handlers a and c plus the watcher, which holds a connection of its own. That is also why
  // DisconnectAll silences the watcher and its count stays at 2 after the third raise.
  EXPECT_EQ(said.connectionCount(), 3u);
  said.DisconnectAll();
  EXPECT_FALSE(said.HasConnections());
  said.Raise(3, "z");
  EXPECT_EQ(log.size(), 5u);
  EXPECT_EQ(watch.count(), 2u);
}

// Raise(1) logs "a", skips b because it has just left, and passes over L because it joined too
// late. Then c logs "c" and raises 2, which reaches a, c and L in connection order, giving "ac"
// followed by "acL".
TEST(Signal, ARaiseCallsWhoWasConnectedAtItsStartAndNobodyWhoLeftDuringIt) {
  Signal<int> s;
  std::string log;
  // Declared before the first handler, which captures it by reference, and filled in only when b
  // connects below.
  Connection leaving;
  s.Connect([&](int n) {
    log += "a";
    // Without this guard every raise would connect one more L, and the later logs would grow.
    if (n != 1) return;
    s.Connect([&](int) { log += "L"; });
    leaving.Disconnect();
  });
  leaving = s.Connect([&](int) { log += "b"; });
  s.Connect([&](int n) {
    log += "c";
    if (n == 1) s.Raise(2);  // a raise inside a raise sees the list as it is by then
  });
  s.Raise(1);
  EXPECT_EQ(log, "ac" "acL");
  log.clear();
  s.Raise(3);
  EXPECT_EQ(log, "acL");
}

// Each case runs the same steps in a fresh world. The connection has to end at the Destroy call
// itself, before any frame runs, whether the owner goes directly, with its object or with a
// parent.
TEST(Signal, AConnectionEndsWhenItsOwnerIsDestroyedAndNotWhenItIsSwitchedOff) {
  struct Case {
    const char* name;
    bool objectOwns;  // else the listener component owns the connection
    std::function<void(World&, Object& owner, Listener& listener)> destroy;
  };
  const Case cases[] = {
      {"the owner's object is destroyed", false, [](World& w, Object& o, Listener&) { w.Destroy(&o); }},
      {"the owning component alone is destroyed", false, [](World& w, Object&, Listener& l) { w.Destroy(&l); }},
      {"a parent of the owner is destroyed", false, [](World& w, Object& o, Listener&) { w.Destroy(o.parent()); }},
      {"the owning object is destroyed", true, [](World& w, Object& o, Listener&) { w.Destroy(&o); }},
      {"a parent of the owning object is destroyed", true,
       [](World& w, Object& o, Listener&) { w.Destroy(o.parent()); }},
  };
  for (const auto& c : cases) {
    World world(enginetest::EngineAssets());
    Object* owner = world.CreateObject("Owner", world.CreateObject("Parent"));
    auto* listener = owner->AddComponent<Listener>();
    Signal<int> s;
    // Has no tie to the owner, so it must hear all four raises and be the one connection left at
    // the end.
    SignalWatcher bystander(s);
    // Both handlers touch the listener, so a call after it was freed shows under the sanitizers.
    Connection connection = c.objectOwns ? s.Connect(*owner, [listener](int n) { listener->Hear(n); })
                                         : s.Connect(*listener, &Listener::Hear);
    s.Raise(1);
    owner->SetActive(false);
    s.Raise(2);
    ASSERT_EQ(listener->heard, (std::vector<int>{1, 2})) << c.name << ": a switched-off owner still listens";

    c.destroy(world, *owner, *listener);
    s.Raise(3);
    // The listener can still be read here because no frame has run since Destroy. After RunFrame
    // below it is not touched again, and the bystander's record is checked instead.
    EXPECT_EQ(listener->heard, (std::vector<int>{1, 2})) << c.name << ": asked to go is gone";
    EXPECT_FALSE(connection.connected()) << c.name;
    world.RunFrame(kFrame);
    s.Raise(4);
    EXPECT_EQ(s.connectionCount(), 1u) << c.name;
    EXPECT_EQ(bystander.raises(), (std::vector<int>{1, 2, 3, 4})) << c.name;
  }
}

TEST(Signal, AListenerThatDestroysALaterListenersOwnerSpareItTheCall) {
  World world(enginetest::EngineAssets());
  Object* doomed = world.CreateObject("Doomed");
  auto* listener = doomed->AddComponent<Listener>();
  Signal<int> s;
  // Connected first so that it runs before Hear in the same raise. The doomed listener is on the
  // list when the raise starts and must still be skipped.
  s.Connect([&](int) { world.Destroy(doomed); });
  s.Connect(*listener, &Listener::Hear);
  s.Raise(1);
  EXPECT_TRUE(listener->heard.empty());
}

TEST(Signal, AListenerThatThrowsIsReportedAndTheOthersAndTheRaiserGoOn) {
  World world(enginetest::EngineAssets());
  auto* listener = world.CreateObject("Stage")->AddComponent<Listener>();
  Signal<int> s;
  std::string log;
  s.Connect([&](int) { log += "a"; });
  // Owned by the component, so the report can name its object and type. The next handler has no
  // owner and throws an int, which covers both fallback wordings.
  s.Connect(*listener, [](int) { throw std::runtime_error("boom"); });
  s.Connect([](int) { throw 42; });
  s.Connect(*listener, &Listener::Hear);
  EXPECT_NO_THROW(s.Raise(1));
  EXPECT_NO_THROW(s.Raise(2));
  EXPECT_EQ(log, "aa");
  EXPECT_EQ(listener->heard, (std::vector<int>{1, 2}));
  EXPECT_EQ(world.faults().all(),
            (std::vector<std::string>{"a listener of Stage (Listener) threw: boom",
                                      "a listener without an owner threw: an exception that is not a std::exception"}));
  // Two throwing handlers times two raises makes four faults, while all() above lists each
  // distinct message once.
  EXPECT_EQ(world.faults().count(), 4u);
  EXPECT_EQ(s.connectionCount(), 4u) << "a listener that threw still hears the next raise";
}

TEST(Signal, ASignalDestroyedByItsOwnListenerStopsAndItsConnectionsOutliveIt) {
  auto s = std::make_unique<Signal<>>();
  int after = 0;
  // The handler destroys the signal while its Raise is still on the stack, so Raise must not touch
  // the signal's members once this returns.
  s->Connect([&] { s.reset(); });
  Connection c = s->Connect([&] { ++after; });
  s->Raise();
  EXPECT_EQ(s, nullptr);
  EXPECT_EQ(after, 0) << "a signal that is gone calls no one";
  EXPECT_FALSE(c.connected());
  c.Disconnect();

  Signal<> first;
  first.Connect([&] { ++after; });
  // Assigning an empty signal over a connected one drops the old listeners, so the raise that
  // follows leaves the counter at 0.
  first = Signal<>();
  first.Raise();
  EXPECT_EQ(after, 0) << "a replaced signal forgets its listeners";
}

// ---- Routines that wait for a raise ----

struct Hearing {
  std::string log;
  int number = 0;
  std::tuple<int, std::string> pair;
  Listener* who = nullptr;
};

platform::Routine AwaitEachKind(Signal<>& go, Signal<int>& number, Signal<int, std::string>& pair,
                                Signal<Listener&>& who, Hearing& heard) {
  co_await go;
  heard.log += "go";
  // A signal with one argument yields the bare value, one with several yields a tuple, and a
  // reference argument yields the very object that was raised.
  heard.number = co_await number;
  heard.pair = co_await pair;
  Listener& listener = co_await who;
  heard.who = &listener;
  heard.log += "!";
}

TEST(SignalRoutines, AWaitingRoutineResumesInsideTheNextRaiseWithItsArguments) {
  World world(enginetest::EngineAssets());
  auto* listener = world.CreateObject("L")->AddComponent<Listener>();
  Signal<> go;
  Signal<int> number;
  Signal<int, std::string> pair;
  Signal<Listener&> who;
  Hearing heard;
  go.Connect([&] { heard.log += "["; });
  // Start runs the routine up to its first wait at once, so its connection to go falls between the
  // two bracket handlers. That order is what makes the log read "[go]".
  auto handle = world.scheduler().Start(AwaitEachKind(go, number, pair, who, heard));
  go.Connect([&] { heard.log += "]"; });

  number.Raise(5);  // before the routine waits for it: not its raise
  go.Raise();
  EXPECT_EQ(heard.log, "[go]") << "resumed at once, in its place among the listeners";
  number.Raise(7);
  // No frame is needed between these raises: each one resumes the routine, which is already
  // waiting on the next signal when the raise returns.
  pair.Raise(1, "x");
  who.Raise(*listener);
  EXPECT_EQ(heard.number, 7);
  EXPECT_EQ(heard.pair, std::make_tuple(1, std::string("x")));
  EXPECT_EQ(heard.who, listener);
  EXPECT_EQ(heard.log, "[go]!");
  EXPECT_FALSE(handle.running());
  EXPECT_EQ(world.scheduler().routineCount(), 0u);
  EXPECT_EQ(go.connectionCount(), 2u) << "the routine's connection went with its wait";
  EXPECT_FALSE(number.HasConnections());
}

// The second wait begins inside the raise that ended the first, and that raise does not satisfy it
// too. One raise therefore adds one value and leaves the routine waiting.
platform::Routine AwaitTwice(Signal<int>& s, std::vector<int>& got) {
  got.push_back(co_await s);
  got.push_back(co_await s);
}

class Waiter : public Component {
 public:
  Signal<int>* signal = nullptr;
  std::vector<int> got;
  // Dereferences signal, so the test has to set it after AddComponent and before the frame that
  // starts the component.
  void OnStarted() override { StartRoutine(AwaitTwice(*signal, got)); }
};
KUCHEH_COMPONENT(Waiter);

TEST(SignalRoutines, ACancelledRoutineIsNeverResumedAndLeavesNoConnection) {
  World world(enginetest::EngineAssets());
  Signal<int> s;
  std::vector<int> got;

  auto cancelled = world.scheduler().Start(AwaitTwice(s, got));
  EXPECT_EQ(s.connectionCount(), 1u);
  cancelled.Cancel();
  EXPECT_FALSE(s.HasConnections());
  s.Raise(1);
  world.RunFrame(kFrame);
  EXPECT_TRUE(got.empty());

  // Cancelled by an earlier listener of the very raise it waits for.
  platform::RoutineHandle victim;
  // Captures victim by reference while it is still empty. Connecting before the routine starts
  // puts this handler ahead of the routine's own in the raise.
  Connection canceller = s.Connect([&](int) { victim.Cancel(); });
  victim = world.scheduler().Start(AwaitTwice(s, got));
  s.Raise(2);
  EXPECT_TRUE(got.empty());
  // Has to go before the loop, or HasConnections would stay true whatever the waiting routines
  // did.
  canceller.Disconnect();

  // A component's routine ends when its object is switched off or destroyed.
  for (bool destroy : {false, true}) {
    Object* o = world.CreateObject("W");
    auto* waiter = o->AddComponent<Waiter>();
    waiter->signal = &s;
    world.RunFrame(kFrame);
    s.Raise(3);
    EXPECT_EQ(waiter->got, (std::vector<int>{3}));
    if (destroy) {
      world.Destroy(o);
    } else {
      o->SetActive(false);
    }
    world.RunFrame(kFrame);
    EXPECT_FALSE(s.HasConnections()) << (destroy ? "destroyed" : "switched off");
    s.Raise(4);
    // The waiter is read only when it was merely switched off; in the other case it was destroyed
    // and a frame has run since, so the pointer must not be used.
    if (!destroy) {
      EXPECT_EQ(waiter->got, (std::vector<int>{3}));
    }
  }
  EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

#ifndef NDEBUG
TEST(SignalRoutinesDeathTest, ARaiseFromAnotherThreadThatWouldResumeARoutineStopsTheGame) {
  // This style runs the test binary afresh for the child process, which suits a statement that
  // starts a thread.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        World world(enginetest::EngineAssets());
        Signal<int> s;
        std::vector<int> got;
        world.scheduler().Start(AwaitTwice(s, got));
        std::thread([&] { s.Raise(1); }).join();
      },
      "a routine was resumed off the game thread");
}
#endif  // the check is compiled into debug builds only

// Losing the signal neither resumes nor ends the routine: it still counts as running after a
// frame, and Cancel has to work although the signal it waited on no longer exists.
TEST(SignalRoutines, ARoutineWaitingOnASignalThatGoesWaitsUntilCancelled) {
  World world(enginetest::EngineAssets());
  auto s = std::make_unique<Signal<int>>();
  std::vector<int> got;
  auto handle = world.scheduler().Start(AwaitTwice(*s, got));
  s.reset();
  world.RunFrame(kFrame);
  EXPECT_TRUE(handle.running());
  handle.Cancel();
  EXPECT_FALSE(handle.running());
  EXPECT_TRUE(got.empty());
}

}  // namespace
