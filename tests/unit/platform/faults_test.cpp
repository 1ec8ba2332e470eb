// Exceptions that escape game code the engine calls: each is reported once, naming what threw,
// ends only that piece, and the game goes on.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine_test_components.h"
#include "../support/frames.h"

namespace {

using platform::World;

class Thrower : public platform::Component {
 public:
  // Makes each frame hook throw, to show that a repeated fault is reported once while the hook is
  // still called.
  bool throwEachFrame = false;
  // Set only by code placed after a point that throws, so it must stay false in every case.
  bool outerWentOn = false;
  int frames = 0;
  void OnFrame() override {
    // Counted before the throw, so a frame that throws counts as well.
    ++frames;
    if (throwEachFrame) throw std::runtime_error("frame boom");
  }
  void Boom() { throw std::runtime_error("boom"); }
  static void Describe(platform::TypeBuilder<Thrower>& t) { t.Operation("Boom", &Thrower::Boom); }
};
KUCHEH_COMPONENT(Thrower);

platform::Routine ThrowAfterAFrame() {
  // Waits a frame first, so the exception comes out when the routine is resumed and not while it
  // is being started.
  co_await platform::NextFrame();
  throw std::runtime_error("routine boom");
}

platform::Routine AwaitTheThrower(Thrower& t) {
  // The inner routine's exception comes out of this co_await, so the next line is not reached, and
  // the two routines together make one report.
  co_await ThrowAfterAFrame();
  t.outerWentOn = true;
}

TEST(Faults, WhatGameCodeThrowsIsReportedNamingItAndTheGameGoesOn) {
  struct Case {
    const char* name;
    std::function<void(World&, Thrower&)> start;
    std::string fault;
  };
  const Case cases[] = {
      {"a routine", [](World&, Thrower& t) { t.StartRoutine(ThrowAfterAFrame()); },
       "the routine of Stage (Thrower) threw: routine boom"},
      {"a routine awaited by another, which ends with it", [](World&, Thrower& t) { t.StartRoutine(AwaitTheThrower(t)); },
       "the routine of Stage (Thrower) threw: routine boom"},
      {"a wait condition",
       [](World&, Thrower& t) {
         // The thrower is passed as a parameter and not captured: parameters are kept with the
         // coroutine, while captures belong to the lambda object, which is gone once this
         // statement ends.
         t.StartRoutine([](Thrower& self) -> platform::Routine {
           // Asked once when the wait begins, then each frame: the second answer throws.
           co_await platform::WaitUntil([asked = 0]() mutable -> bool {
             if (asked++ > 0) throw std::runtime_error("condition boom");
             return false;
           });
           self.outerWentOn = true;
         }(t));
       },
       "the wait condition of the routine of Stage (Thrower) threw: condition boom"},
      {"a timer", [](World&, Thrower& t) { t.After(0, [] { throw std::runtime_error("timer boom"); }); },
       "the timer of Stage (Thrower) threw: timer boom"},
      {"posted work", [](World& w, Thrower&) { w.Post([] { throw 42; }); },
       "work posted to the game thread threw: an exception that is not a std::exception"},
      {"a frame hook, every frame, reported once", [](World&, Thrower& t) { t.throwEachFrame = true; },
       "a frame hook of Stage (Thrower) threw: frame boom"},
      {"an operation called by name",
       [](World& w, Thrower& t) {
         std::string error;
         // The exception does not leave Invoke: the caller gets false and the text, and the same
         // text is also expected among the world's faults.
         EXPECT_FALSE(w.Invoke(t.object(), "", "Boom", platform::Json(), &error));
         EXPECT_EQ(error, "the operation Thrower.Boom on \"Stage\" threw: boom");
       },
       "the operation Thrower.Boom on \"Stage\" threw: boom"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World world(enginetest::EngineAssets());
    auto* thrower = world.CreateObject("Stage")->AddComponent<Thrower>();
    // One sound frame before the fault begins; with the six below it makes the seven frames
    // expected at the end.
    world.RunFrame(kFrame);
    bool laterTimerFired = false;
    // Independent of the thrower, and due within the six frames below, so it shows that other
    // timers still run after the fault.
    world.scheduler().After(0.1, platform::TimeKind::Game, [&] { laterTimerFired = true; });
    c.start(world, *thrower);
    for (int i = 0; i < 6; ++i) world.RunFrame(kFrame);
    // The whole list is compared, so a second report fails too: the throwing frame hook throws six
    // times and must leave one entry.
    EXPECT_EQ(world.faults().all(), std::vector<std::string>{c.fault});
    EXPECT_FALSE(thrower->outerWentOn) << "nothing goes on after a throw";
    EXPECT_TRUE(laterTimerFired) << "the rest of the game goes on";
    // 1 + 6 = 7 in every case: a fault does not stop the component's frame hook, even when the
    // hook itself is what throws.
    EXPECT_EQ(thrower->frames, 7);
    // Routines that threw, and those that awaited them, must be gone from the scheduler and not
    // left waiting.
    EXPECT_EQ(world.scheduler().routineCount(), 0u);
  }
}

}  // namespace
