// Routines and timers belong to the game thread: debug builds stop the game, naming the
// fault, when another thread resumes a routine or schedules a timer. Work handed over with
// World::Post reaches the same routine safely.

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "platform/routine.h"
#include "platform/world.h"

namespace {

using platform::Routine;
using platform::WaitCallback;

platform::World::Options Bare() {
  platform::World::Options o;
  o.installSystems = false;
  return o;
}

Routine AwaitAnswer(std::function<void(int)>* answer, int* got) {
  *got = co_await WaitCallback<int>([answer](std::function<void(int)> done) { *answer = std::move(done); });
}

TEST(GameThread, AnAnswerPostedToTheWorldResumesTheRoutineOnTheGameThread) {
  platform::World world(Bare());
  std::function<void(int)> answer;
  int got = 0;
  world.scheduler().Start(AwaitAnswer(&answer, &got));
  std::thread([&] { world.Post([&] { answer(7); }); }).join();
  world.RunFrame(1.0 / 30);
  EXPECT_EQ(got, 7);
}

#ifndef NDEBUG
class GameThreadDeathTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(GameThreadDeathTest, ARoutineResumedFromAnotherThreadStopsTheGameNamingTheFault) {
  EXPECT_DEATH(
      {
        platform::World world(Bare());
        std::function<void(int)> answer;
        int got = 0;
        world.scheduler().Start(AwaitAnswer(&answer, &got));
        std::thread([&] { answer(7); }).join();
      },
      "a routine was resumed off the game thread");
}

TEST_F(GameThreadDeathTest, ATimerScheduledFromAnotherThreadStopsTheGameNamingTheFault) {
  EXPECT_DEATH(
      {
        platform::World world(Bare());
        std::thread([&] { world.scheduler().After(1, platform::TimeKind::Game, [] {}); }).join();
      },
      "a timer was scheduled off the game thread");
}
#endif  // the check is compiled into debug builds only

}  // namespace
