// Frame time, physics steps, timers and routines under the time scale.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine_test_components.h"
#include "platform/random.h"
#include "../support/frames.h"

namespace {

using platform::TimeKind;
using platform::World;

// OnPhysicsStep is called once per fixed step of game time, not once per frame, so steps shows how
// much scaled time the physics has been given.
class Counter : public platform::Component {
 public:
  int steps = 0;
  void OnPhysicsStep() override { ++steps; }
};
KUCHEH_COMPONENT(Counter);

TEST(Time, TheTimeScaleStretchesFrameTimePhysicsStepsAndGameTimers) {
  struct Case {
    double scale;
    int frames;
    int physicsSteps;
    double gameTime;
    bool gameTimerFired;  // a 0.5 s game timer started at the beginning
  };
  // 30 frames make 1 s of real time, and a physics step is 0.02 s of game time. At scale 0.1, 30
  // frames give 0.1 s and 5 steps, too little for the 0.5 s timer; 150 frames give 0.5 s and 25
  // steps, which just reaches it.
  const Case cases[] = {
      {1.0, 30, 50, 1.0, true},
      {0.1, 30, 5, 0.1, false},
      {0.1, 150, 25, 0.5, true},
      {0.0, 30, 0, 0.0, false},
  };
  for (const auto& c : cases) {
    World world(enginetest::EngineAssets());
    auto* counter = world.CreateObject("C")->AddComponent<Counter>();
    world.clock().SetTimeScale(c.scale);
    bool gameFired = false, realFired = false;
    // The handle After returns is let go here and the timer still has to fire, so dropping a
    // timer's handle does not cancel it.
    world.scheduler().After(0.5, TimeKind::Game, [&] { gameFired = true; });
    world.scheduler().After(0.5, TimeKind::Real, [&] { realFired = true; });
    // The first frame runs by itself so that the length of a single frame can be checked; the loop
    // below starts at 1 to keep the total at c.frames.
    world.RunFrame(kFrame);
    EXPECT_NEAR(world.clock().frameTime(), kFrame * c.scale, 1e-12) << c.scale;
    EXPECT_NEAR(world.clock().unscaledFrameTime(), kFrame, 1e-12);
    for (int i = 1; i < c.frames; ++i) world.RunFrame(kFrame);
    EXPECT_EQ(counter->steps, c.physicsSteps) << "scale " << c.scale;
    EXPECT_NEAR(world.clock().gameTime(), c.gameTime, 1e-9) << "scale " << c.scale;
    EXPECT_NEAR(world.clock().realTime(), c.frames * kFrame, 1e-9);
    EXPECT_EQ(gameFired, c.gameTimerFired) << "scale " << c.scale;
    EXPECT_TRUE(realFired) << "real timers ignore the time scale";
  }
}

// Each step performs one operation and then runs one frame, so its effect is measured on the clock
// and in the state scripts read. The scale last set and the holds are separate: a hold makes the
// effective scale 0 without forgetting the set one. Setting 0.5 during a stop therefore still
// expects 0, and the 0.5 appears once the last hold is released.
TEST(TimeHolds, GameTimeStandsWhileAnyHoldIsTakenAndOtherwiseRunsAtTheScaleLastSet) {
  enum class Op { Scale, Hold, Release, Drop };  // Drop: the handle is replaced by an empty one
  struct Step {
    Op op;
    std::string slot;  // the hold's handle, also its reason
    double value;      // the scale set (Op::Scale)
    double expect;     // the scale game time runs at afterwards
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"releasing restores the slow motion set before, not 1",
       {{Op::Scale, "", 0.1, 0.1}, {Op::Hold, "pause", 0, 0}, {Op::Release, "pause", 0, 0.1}}},
      {"releasing one of two stops keeps time standing",
       {{Op::Hold, "pause", 0, 0}, {Op::Hold, "focus", 0, 0}, {Op::Release, "pause", 0, 0},
        {Op::Release, "focus", 0, 1}}},
      {"a scale set during a stop is the one time resumes at",
       {{Op::Hold, "pause", 0, 0}, {Op::Scale, "", 0.5, 0}, {Op::Release, "pause", 0, 0.5}}},
      {"releasing twice releases nothing more",
       {{Op::Hold, "pause", 0, 0}, {Op::Hold, "focus", 0, 0}, {Op::Release, "pause", 0, 0},
        {Op::Release, "pause", 0, 0}, {Op::Release, "focus", 0, 1}}},
      {"a handle dropped releases its hold",
       {{Op::Scale, "", 2, 2}, {Op::Hold, "pause", 0, 0}, {Op::Drop, "pause", 0, 2}}},
      {"a scale of 0 stays after the holds go; negative scales are 0",
       {{Op::Scale, "", -3, 0}, {Op::Hold, "pause", 0, 0}, {Op::Release, "pause", 0, 0}}},
  };
  for (const auto& c : cases) {
    World world(enginetest::EngineAssets());
    std::map<std::string, platform::TimeHold> holds;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      switch (step.op) {
        case Op::Scale: world.clock().SetTimeScale(step.value); break;
        case Op::Hold: holds[step.slot] = world.clock().Hold(step.slot); break;
        case Op::Release: holds[step.slot].Release(); break;
        // Assigning over a live handle has to release the hold it had, otherwise time would stand
        // on with no handle left to end it.
        case Op::Drop: holds[step.slot] = platform::TimeHold(); break;
      }
      // Game time adds up over the steps of a case, so only the difference across this one frame
      // can be compared with the step's scale.
      const double before = world.clock().gameTime();
      world.RunFrame(kFrame);
      EXPECT_NEAR(world.clock().timeScale(), step.expect, 1e-12) << c.name << ", step " << i + 1;
      EXPECT_NEAR(world.clock().gameTime() - before, kFrame * step.expect, 1e-12) << c.name << ", step " << i + 1;
      // Scripts read the effective scale, 0 during a hold, and the value is compared exactly,
      // without a tolerance.
      EXPECT_EQ(world.states().Read("time.scale"), platform::Json(step.expect)) << c.name << ", step " << i + 1;
    }
  }
}

TEST(TimeHolds, ScriptsSeeTheReasonsAndAMovedHoldIsReleasedOnce) {
  World world(enginetest::EngineAssets());
  auto pause = world.clock().Hold("pause page");
  auto focus = world.clock().Hold("focus");
  EXPECT_EQ(world.states().Read("time.held").Dump(), R"(["pause page","focus"])");

  // Moving hands the hold over without ending it: the clock keeps both reasons in the order they
  // were taken, and only the new handle can release this one.
  platform::TimeHold moved = std::move(pause);
  EXPECT_FALSE(pause.held());
  EXPECT_TRUE(moved.held());
  pause.Release();  // the emptied handle releases nothing
  EXPECT_EQ(world.clock().holdReasons(), (std::vector<std::string>{"pause page", "focus"}));
  moved.Release();
  EXPECT_EQ(world.clock().holdReasons(), std::vector<std::string>{"focus"});

  // Declared outside the block so that the handle is still there after the world and its clock are
  // destroyed; held() and Release() must both cope with that.
  platform::TimeHold outlives;
  {
    World other(enginetest::EngineAssets());
    outlives = other.clock().Hold("gone with its world");
  }
  EXPECT_FALSE(outlives.held());
  outlives.Release();  // its clock is gone: nothing to do, nothing touched
}

// Takes its hold through the component's HoldTime rather than the clock's Hold, which ties the
// hold to the life of the object as well as to the handle.
class Pauser : public platform::Component {
 public:
  platform::TimeHold own;  // kept by the component itself
  void OnStarted() override { own = HoldTime("pause panel"); }
};
KUCHEH_COMPONENT(Pauser);

TEST(TimeHolds, AComponentsHoldsEndWithItsObjectAndWithItsScene) {
  World world(enginetest::EngineAssets());
  std::string error;
  ASSERT_TRUE(world.LoadSceneNow("First", platform::LoadMode::Replace, &error)) << error;
  auto* panel = world.CreateObject("Panel")->AddComponent<Pauser>();
  // Taken before the first frame, while OnStarted runs only within that frame. That is why "kept
  // elsewhere" comes before "pause panel" in the reasons below.
  platform::TimeHold kept = panel->HoldTime("kept elsewhere");  // held outside the object
  world.RunFrame(kFrame);
  EXPECT_EQ(world.clock().holdReasons(), (std::vector<std::string>{"kept elsewhere", "pause panel"}));

  panel->object().SetActive(false);
  world.RunFrame(kFrame);
  EXPECT_TRUE(world.clock().held()) << "switching an object off is not giving its holds up";

  // The panel pointer must not be used once the next frame has run. The handle in kept is the
  // test's own, so it can still be asked whether it holds anything.
  world.Destroy(&panel->object());
  world.RunFrame(kFrame);
  EXPECT_FALSE(world.clock().held());
  EXPECT_FALSE(kept.held()) << "a component's hold ends with its object, wherever the handle is kept";

  auto* again = world.CreateObject("Panel")->AddComponent<Pauser>();
  world.RunFrame(kFrame);
  ASSERT_TRUE(again->own.held());
  // Replacing the scene destroys the object, so again is not touched afterwards. The hold must be
  // gone as soon as the call returns, before another frame runs.
  ASSERT_TRUE(world.LoadSceneNow("Second", platform::LoadMode::Replace, &error)) << error;
  EXPECT_FALSE(world.clock().held()) << "a scene that goes releases the holds its objects took";
  world.RunFrame(kFrame);
  EXPECT_GT(world.clock().frameTime(), 0);
}

// A 5 s frame would need 250 physics steps, and the time spent on them would make the next frame
// longer still. The cap cuts the frame to 1/3 s, which holds 16 whole steps of 0.02 s; the
// remaining 0.013 s is not enough for a 17th.
TEST(Time, ASlowFrameIsCappedInsteadOfSpiralling) {
  World world(enginetest::EngineAssets());
  auto* counter = world.CreateObject("C")->AddComponent<Counter>();
  world.RunFrame(5.0);
  EXPECT_NEAR(world.clock().frameTime(), platform::Clock::kMaxFrameTime, 1e-12);
  EXPECT_EQ(counter->steps, 16);  // 1/3 s of game time in 0.02 s steps
}

// After only queues the callback, even for a wait of 0, so a caller can finish its own work before
// the callback runs.
TEST(Time, AZeroSecondWaitEndsInTheNextFrameNotTheSameOne) {
  World world(enginetest::EngineAssets());
  int fired = 0;
  world.scheduler().After(0, TimeKind::Game, [&] { ++fired; });
  EXPECT_EQ(fired, 0);
  world.RunFrame(kFrame);
  EXPECT_EQ(fired, 1);
  world.RunFrame(kFrame);
  EXPECT_EQ(fired, 1) << "a timer fires once";
}

TEST(Time, TimersFireInOrderOfTheirEndTimeAndCanBeCancelled) {
  World world(enginetest::EngineAssets());
  std::string order;
  world.scheduler().After(0.2, TimeKind::Game, [&] { order += "b"; });
  world.scheduler().After(0.1, TimeKind::Game, [&] { order += "a"; });
  auto cancelled = world.scheduler().After(0.15, TimeKind::Game, [&] { order += "x"; });
  EXPECT_TRUE(cancelled.pending());
  cancelled.Cancel();
  EXPECT_FALSE(cancelled.pending());
  // One frame of 0.3 s, below the cap, passes all three end times at once. The order must then
  // come from the end times, since "b" was queued before "a".
  world.RunFrame(0.3);
  EXPECT_EQ(order, "ab");
}

// Both parameters are references that the suspended routine goes on using, so the log and the
// world must outlive it. The waits cover game time, real time and an answer from outside.
platform::Routine Steps(std::string& log, World& world) {
  log += "1";
  co_await platform::Wait(0.1);
  log += "2";
  co_await platform::WaitReal(0.1);
  log += "3";
  const bool answer = co_await platform::WaitCallback<bool>([&world](std::function<void(bool)> done) {
    // done is captured by copy because the timer runs long after the enclosing function has
    // returned. The second call comes when the wait is already answered and must not resume the
    // routine again.
    world.scheduler().After(0.2, TimeKind::Real, [done] { done(true); done(false); });
  });
  log += answer ? "Y" : "N";
}

// Awaiting another routine suspends this one until that one has finished, so the "!" can only
// follow the answer.
platform::Routine Outer(std::string& log, World& world) {
  co_await Steps(log, world);
  log += "!";
}

TEST(Routines, RunTheirStepsInOrderAcrossWaitsCallbacksAndNesting) {
  World world(enginetest::EngineAssets());
  std::string log;
  auto handle = world.scheduler().Start(Outer(log, world));
  EXPECT_EQ(log, "1") << "a routine runs at once up to its first wait";
  // The waits add up to 0.4 s, about 12 frames; the limit of 30 stops the test from hanging if the
  // routine never ends.
  for (int i = 0; i < 30 && handle.running(); ++i) world.RunFrame(kFrame);
  EXPECT_EQ(log, "123Y!") << "the first answer of a callback counts, a second is ignored";
  EXPECT_FALSE(handle.running());
  EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

TEST(Routines, GameWaitsHoldWhileTimeStandsAndRealWaitsDoNot) {
  World world(enginetest::EngineAssets());
  std::string log;
  auto pause = world.clock().Hold("pause");
  // The log is passed as a parameter, not captured: the lambda object is gone after this
  // statement, while a coroutine keeps its parameters in its own frame.
  world.scheduler().Start([](std::string& l) -> platform::Routine {
    co_await platform::Wait(0.1);
    l += "g";
  }(log));
  world.scheduler().Start([](std::string& l) -> platform::Routine {
    co_await platform::WaitReal(0.1);
    l += "r";
  }(log));
  for (int i = 0; i < 10; ++i) world.RunFrame(kFrame);
  EXPECT_EQ(log, "r");
  pause.Release();
  // 3 frames come to 0.1 s, and a fourth leaves room for rounding. The wait starts counting only
  // now, as the 10 held frames added no game time.
  for (int i = 0; i < 4; ++i) world.RunFrame(kFrame);
  EXPECT_EQ(log, "rg");
}

// Has no end of its own, so it runs until it is cancelled or its owner goes. ticks must stay alive
// until then.
platform::Routine Forever(int& ticks) {
  for (;;) {
    co_await platform::NextFrame();
    ++ticks;
  }
}

TEST(Routines, CancellingStopsARoutineAndACallbackAfterwardsDoesNothing) {
  World world(enginetest::EngineAssets());
  int ticks = 0;
  auto handle = world.scheduler().Start(Forever(ticks));
  world.RunFrame(kFrame);
  world.RunFrame(kFrame);
  EXPECT_EQ(ticks, 2);
  handle.Cancel();
  world.RunFrame(kFrame);
  EXPECT_EQ(ticks, 2);
  EXPECT_FALSE(handle.running());

  std::function<void()> later;
  std::string log;
  auto waiting = world.scheduler().Start([](std::function<void()>& keep, std::string& l) -> platform::Routine {
    // Start runs the routine up to this wait at once, so later is already filled when Start
    // returns and can be called below.
    co_await platform::WaitCallback<>{[&keep](std::function<void()> done) { keep = done; }};
    l += "resumed";
  }(later, log));
  waiting.Cancel();
  later();  // the answer arrives after the routine was given up
  world.RunFrame(kFrame);
  EXPECT_EQ(log, "");
}

// The routine writes to a member of the component, so it must be stopped before the component is
// destroyed.
class Looper : public platform::Component {
 public:
  int ticks = 0;
  void OnStarted() override { StartRoutine(Forever(ticks)); }
};
KUCHEH_COMPONENT(Looper);

TEST(Routines, AComponentsRoutinesEndWhenItsObjectIsSwitchedOffOrDestroyed) {
  World world(enginetest::EngineAssets());
  auto* object = world.CreateObject("L");
  auto* looper = object->AddComponent<Looper>();
  world.RunFrame(kFrame);
  world.RunFrame(kFrame);
  // The first frame calls OnStarted, which brings the routine to its first wait; the second frame
  // resumes it, hence 1 and not 2.
  EXPECT_EQ(looper->ticks, 1);
  // Unlike a time hold, a routine does not survive its object being switched off.
  object->SetActive(false);
  world.RunFrame(kFrame);
  EXPECT_EQ(looper->ticks, 1);
  EXPECT_EQ(world.scheduler().routineCount(), 0u);

  auto* other = world.CreateObject("M")->AddComponent<Looper>();
  world.RunFrame(kFrame);
  EXPECT_EQ(world.scheduler().routineCount(), 1u);
  world.Destroy(&other->object());
  world.RunFrame(kFrame);
  EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

// The two overloads of Range differ at the top: integers from 3 to 6 give 3, 4 or 5, while floats
// may also return the upper bound.
TEST(Random, IntegerDrawsExcludeTheTopAndFloatDrawsIncludeBothEnds) {
  platform::Random random(7);
  bool sawMin = false, sawTop = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = random.Range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);
    sawMin = sawMin || v == 3;
    sawTop = sawTop || v == 5;
    const float f = random.Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawMin && sawTop);
  // Equal bounds return that value, although an integer range that leaves out its top would be
  // empty here.
  EXPECT_EQ(random.Range(4, 4), 4);
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);

  platform::Random a(42), b(42);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000)) << "the same seed, the same draws";
}

}  // namespace
