// The offline worker: what minutes away earn (the rate, the halving under 10 minutes, rounding
// half to even, the cap, a clock set back), the device clock's minutes since year 1, hiring and
// paying out as one stored change each, the fake minutes of the save moving the clock on; and
// the Nowruz gift's day rule, its cap of 21 gifts and its stored, negated values.

#include <gtest/gtest.h>

#include <limits>

#include "coin_world.h"
#include "core/settings_access.h"
#include "core/user_data.h"
#include "economy/nowruz.h"
#include "economy/offline_worker.h"
#include "platform/device_clock.h"

namespace economytest {
namespace {

using economy::OfflineWorker;

TEST(OfflineIncome, MinutesAwayEarnTheRateHalvedUnderTenMinutesRoundedHalfToEvenUnderTheCap) {
  struct Case {
    int64_t minutes;
    int32_t perHour, cap, coins;
  };
  const Case cases[] = {
      {5, 120, 1000, 5},      // 10, halved
      {10, 120, 1000, 20},    // not halved from 10 minutes on
      {9, 120, 1000, 9},      // 18, halved
      {600, 120, 1000, 1000},  // 1200, capped
      {1, 90, 1000, 1},       // 1.5 halved: 0.75 rounds to 1
      {3, 90, 1000, 2},       // 4.5 halved: 2.25 rounds to 2
      {5, 60, 1000, 2},       // 5 halved: 2.5 rounds to the even 2
      {3, 60, 1000, 2},       // 3 halved: 1.5 rounds to the even 2
      {0, 120, 1000, 0},      // no time away
      {-90, 120, 1000, 0},    // the device clock was set back
      {std::numeric_limits<int32_t>::max(), 120, 1000, 1000},  // first start: far too much, the cap
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OfflineWorker::IncomeFor(c.minutes, c.perHour, c.cap), c.coins)
        << c.minutes << " minutes at " << c.perHour << " an hour";
  }
}

TEST(DeviceClock, MinutesCountFromTheFirstOfJanuaryOfYearOne) {
  EXPECT_EQ((platform::LocalDateTime{1, 1, 1, 0, 0, 0}.MinutesSinceYearOne()), 0);
  EXPECT_EQ((platform::LocalDateTime{1, 1, 2, 0, 1, 59}.MinutesSinceYearOne()), 1441) << "seconds are dropped";
  EXPECT_EQ((platform::LocalDateTime{2027, 1, 4, 13, 5, 0}.MinutesSinceYearOne()), 1065577745);
  EXPECT_EQ((platform::LocalDateTime{2024, 12, 31}.DayOfYear()), 366);
  EXPECT_EQ((platform::LocalDateTime{2025, 3, 21}.DayOfYear()), 80);
  const platform::LocalDateTime late{2025, 12, 31, 23, 30, 10};
  const platform::LocalDateTime next = late.PlusMinutes(45);
  EXPECT_EQ(next.year, 2026);
  EXPECT_EQ(next.DayOfYear(), 1);
  EXPECT_EQ(next.hour, 0);
  EXPECT_EQ(next.minute, 15);
  EXPECT_EQ(next.MinutesSinceYearOne() - late.MinutesSinceYearOne(), 45);
}

class WorkerWorld : public CoinWorld {
 protected:
  WorkerWorld() : clock([this] { return now; }) { Place(); }

  void Place() {
    platform::Object* placed = world->Instantiate("OfflineWorker");
    if (!placed) throw std::runtime_error("the OfflineWorker template did not build");
    worker = placed->GetComponent<OfflineWorker>();
    Frames(1);
  }
  void Restart(int64_t minutesLater) {
    now = now.PlusMinutes(minutesLater);
    Reopen();
    Place();
  }
  int32_t Pending() const { return static_cast<int32_t>(world->states().Read("worker.pending").AsNumber()); }

  platform::LocalDateTime now{2026, 5, 1, 9, 0, 0};
  platform::InstalledDeviceClock clock;
  OfflineWorker* worker = nullptr;
};

TEST_F(WorkerWorld, AHiredWorkerEarnsWhileTheGameIsClosedAndIsPaidOnceInOneChange) {
  // The authored workers: 60 coins an hour up to 600, 120 up to 1,200.
  ASSERT_EQ(worker->InComeInHour, (std::vector<int32_t>{60, 120}));
  EXPECT_EQ(Pending(), 600) << "never run before: the first worker's cap, which hiring clears";
  worker->OnSuccesfullBuy(1);
  EXPECT_TRUE(OfflineWorker::IsPurchased());
  EXPECT_EQ(OfflineWorker::WorkerIndex(), 1);
  EXPECT_EQ(Pending(), 0);

  Restart(90);
  EXPECT_EQ(Pending(), 180);
  const int32_t before = coins->Coin();
  disk->full = true;
  EXPECT_FALSE(worker->PayOut(2));
  EXPECT_EQ(Pending(), 180) << "a refused change pays nothing and keeps the coins waiting";
  disk->full = false;
  EXPECT_TRUE(worker->PayOut(2));
  EXPECT_EQ(coins->Coin(), before + 360);
  EXPECT_EQ(Pending(), 0);
  EXPECT_EQ(OfflineWorker::LastTimeInGame(), now.MinutesSinceYearOne()) << "the clock paid up to is kept with the pay";
  EXPECT_FALSE(worker->PayOut(1)) << "nothing left to pay";

  Restart(0);
  EXPECT_EQ(coins->Coin(), before + 360);
  EXPECT_EQ(Pending(), 0) << "paid coins are not counted again after a restart";
}

TEST_F(WorkerWorld, TheFakeMinutesOfTheSaveMoveTheClockOnAndABackwardClockPaysNothing) {
  worker->OnSuccesfullBuy(0);
  core::settings::SetInt(OfflineWorker::kFakeMinutesKey, 120);
  Restart(0);
  EXPECT_EQ(Pending(), 120);
  ASSERT_TRUE(worker->PayOut(1));
  Restart(0);
  EXPECT_EQ(Pending(), 0) << "the clock stays moved on: nothing more has passed";
  core::settings::SetInt(OfflineWorker::kFakeMinutesKey, 0);
  Restart(30);
  EXPECT_EQ(Pending(), 0) << "taken back by two hours, half an hour later: the clock went backwards";
}

TEST_F(WorkerWorld, WithNothingPendingTheLastSeenTimeIsSavedEveryTwoMinutesOfPlay) {
  worker->OnSuccesfullBuy(0);
  const int32_t hired = OfflineWorker::LastTimeInGame();
  now = now.PlusMinutes(5);
  Frames(110 * 30);
  EXPECT_EQ(OfflineWorker::LastTimeInGame(), hired);
  Frames(11 * 30);
  EXPECT_EQ(OfflineWorker::LastTimeInGame(), hired + 5);
}

TEST_F(WorkerWorld, ThePageHearsTheHireOrTheClose) {
  std::vector<bool> heard;
  worker->OnShop_CloseClick();
  EXPECT_TRUE(heard.empty()) << "no page was opened: nobody to tell";
  worker->ShowPage([&](bool hired) { heard.push_back(hired); });
  EXPECT_TRUE(world->states().Read("worker.page").AsBool());
  worker->OnShop_CloseClick();
  worker->ShowPage([&](bool hired) { heard.push_back(hired); });
  worker->OnShop_BuyClick(0);
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  EXPECT_FALSE(world->states().Read("worker.page").AsBool());
  EXPECT_TRUE(OfflineWorker::IsPurchased());
}

TEST_F(CoinWorld, NowruzGivesOneGiftADayByTheDayOfTheYearAndTwentyOneInAll) {
  using economy::Nowruz;
  EXPECT_TRUE(Nowruz::Available(80));
  core::settings::SetInt(Nowruz::kLastDayKey, -80);
  core::settings::SetInt(Nowruz::kCountKey, -3);
  EXPECT_EQ(Nowruz::lgcf(), 80) << "kept negated";
  EXPECT_EQ(Nowruz::gcf(), 3);
  EXPECT_FALSE(Nowruz::Available(80)) << "day 80 is taken, in this year or the next";
  EXPECT_TRUE(Nowruz::Available(81));
  core::settings::SetInt(Nowruz::kCountKey, -20);
  EXPECT_TRUE(Nowruz::Available(81)) << "the 21st gift";
  core::settings::SetInt(Nowruz::kCountKey, -21);
  EXPECT_FALSE(Nowruz::Available(81)) << "never after 21";
}

}  // namespace
}  // namespace economytest
