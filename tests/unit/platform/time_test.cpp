// Frame time, physics steps, timers and routines under the time scale.

#include <gtest/gtest.h>

#include <cmath>

#include "engine_test_components.h"
#include "platform/random.h"

namespace {

using platform::TimeKind;
using platform::World;

constexpr double kFrame = 1.0 / 30.0;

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
    world.scheduler().After(0.5, TimeKind::Game, [&] { gameFired = true; });
    world.scheduler().After(0.5, TimeKind::Real, [&] { realFired = true; });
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

TEST(Time, ASlowFrameIsCappedInsteadOfSpiralling) {
  World world(enginetest::EngineAssets());
  auto* counter = world.CreateObject("C")->AddComponent<Counter>();
  world.RunFrame(5.0);
  EXPECT_NEAR(world.clock().frameTime(), platform::Clock::kMaxFrameTime, 1e-12);
  EXPECT_EQ(counter->steps, 16);  // 1/3 s of game time in 0.02 s steps
}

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
  world.RunFrame(0.3);
  EXPECT_EQ(order, "ab");
}

platform::Routine Steps(std::string& log, World& world) {
  log += "1";
  co_await platform::Wait(0.1);
  log += "2";
  co_await platform::WaitReal(0.1);
  log += "3";
  const bool answer = co_await platform::WaitCallback<bool>([&world](std::function<void(bool)> done) {
    world.scheduler().After(0.2, TimeKind::Real, [done] { done(true); done(false); });
  });
  log += answer ? "Y" : "N";
}

platform::Routine Outer(std::string& log, World& world) {
  co_await Steps(log, world);
  log += "!";
}

TEST(Routines, RunTheirStepsInOrderAcrossWaitsCallbacksAndNesting) {
  World world(enginetest::EngineAssets());
  std::string log;
  auto handle = world.scheduler().Start(Outer(log, world));
  EXPECT_EQ(log, "1") << "a routine runs at once up to its first wait";
  for (int i = 0; i < 30 && handle.running(); ++i) world.RunFrame(kFrame);
  EXPECT_EQ(log, "123Y!") << "the first answer of a callback counts, a second is ignored";
  EXPECT_FALSE(handle.running());
  EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

TEST(Routines, GameWaitsHoldAtTimeScaleZeroAndRealWaitsDoNot) {
  World world(enginetest::EngineAssets());
  std::string log;
  world.clock().SetTimeScale(0);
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
  world.clock().SetTimeScale(1);
  for (int i = 0; i < 4; ++i) world.RunFrame(kFrame);
  EXPECT_EQ(log, "rg");
}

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
    co_await platform::WaitCallback<>{[&keep](std::function<void()> done) { keep = done; }};
    l += "resumed";
  }(later, log));
  waiting.Cancel();
  later();  // the answer arrives after the routine was given up
  world.RunFrame(kFrame);
  EXPECT_EQ(log, "");
}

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
  EXPECT_EQ(looper->ticks, 1);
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
  EXPECT_EQ(random.Range(4, 4), 4);
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);

  platform::Random a(42), b(42);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000)) << "the same seed, the same draws";
}

}  // namespace
