/*
 * Counts what the worker earned between two sessions and pays it out. OnStarted turns the gap
 * since the stored minute into `coin`; PayOut and OnSuccesfullBuy clear it through ResetCoin,
 * which also stamps the current minute. `coin` and that stored minute belong together: OnFrame
 * moves the minute forward only while `coin` is 0.
 */
#include "economy/offline_worker.h"

#include <algorithm>
#include <limits>

#include "core/rounding.h"
#include "core/settings_access.h"
#include "core/user_data.h"
#include "economy/coin_system.h"
#include "platform/device_clock.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/shown.h"
#include "platform/world.h"

namespace economy {

KUCHEH_COMPONENT(OfflineWorker);

void OfflineWorker::Describe(platform::TypeBuilder<OfflineWorker>& t) {
  t.Field("fakeMinutes", &OfflineWorker::fakeMinutes);
  t.Field("SaveTimeStep", &OfflineWorker::SaveTimeStep);
  t.Field("InComeInHour", &OfflineWorker::InComeInHour);
  t.Field("MaxInCome", &OfflineWorker::MaxInCome);
  t.Field("BuyPage", &OfflineWorker::BuyPage);
  t.Operation("OnShop_BuyClick", &OfflineWorker::OnShop_BuyClick);
  t.Operation("OnShop_CloseClick", &OfflineWorker::OnShop_CloseClick);
  t.Operation("ResetCoin", &OfflineWorker::ResetCoin);
}

void OfflineWorker::OnCreated() {
  Claim();
  Probe("worker.hired", [] { return platform::Json(IsPurchased()); });
  Probe("worker.index", [] { return platform::Json(WorkerIndex()); });
  Probe("worker.pending", [this] { return platform::Json(coin); });
  Probe("worker.page", [this] { return platform::Json(PageOpen()); });
}

void OfflineWorker::OnStarted() {
  SetShown(BuyPage, false);
  // The stored minute has to be read here, before OnFrame begins to move it, or the time away
  // would be lost.
  ComputePending();
}

int32_t OfflineWorker::LastTimeInGame() { return core::UserData::GetInt(kLastTimeKey, 0); }
void OfflineWorker::SetLastTimeInGame(int32_t minutes) { core::UserData::SetInt(kLastTimeKey, minutes); }
bool OfflineWorker::IsPurchased() { return core::UserData::GetBool(kPurchasedKey, false); }
void OfflineWorker::SetIsPurchased(bool hired) { core::UserData::SetBool(kPurchasedKey, hired); }
int32_t OfflineWorker::WorkerIndex() { return core::UserData::GetInt(kWorkerIndexKey, 0); }
void OfflineWorker::SetWorkerIndex(int32_t index) { core::UserData::SetInt(kWorkerIndexKey, index); }

// An index below 0 or past the end of the list earns 0, and GetMaxInCome answers the same way.
int32_t OfflineWorker::GetInComeInHour() const {
  const int32_t i = WorkerIndex();
  return i >= 0 && static_cast<size_t>(i) < InComeInHour.size() ? InComeInHour[static_cast<size_t>(i)] : 0;
}

int32_t OfflineWorker::GetMaxInCome() const {
  const int32_t i = WorkerIndex();
  return i >= 0 && static_cast<size_t>(i) < MaxInCome.size() ? MaxInCome[static_cast<size_t>(i)] : 0;
}

int32_t OfflineWorker::GetNowTime_InMinutes() const {
  // Summed in 64 bits and clamped, so large fake minutes cannot overflow. Minutes since year one
  // are a little over a billion, which fits an int32_t.
  const int64_t now = static_cast<int64_t>(platform::DeviceLocalNow().MinutesSinceYearOne()) + fakeMinutes +
                      core::settings::GetInt(kFakeMinutesKey, 0);
  return static_cast<int32_t>(std::clamp<int64_t>(now, 0, std::numeric_limits<int32_t>::max()));
}

// At 120 an hour, 9 minutes give 18, halved to 9, while 10 minutes give the full 20. Ninety
// minutes give 180, or 150 under a cap of 150. Halving comes before rounding: 5 minutes at 60 an
// hour are 2.5, which rounds to 2.
int32_t OfflineWorker::IncomeFor(int64_t minutesAway, int32_t perHour, int32_t cap) {
  if (minutesAway <= 0) return 0;
  // In single precision, as the rate is worked out.
  float amount = static_cast<float>(perHour) / 60.0f * static_cast<float>(minutesAway);
  if (minutesAway < 10) amount /= 2;
  return std::min(cap, core::RoundHalfToEven(amount));
}

void OfflineWorker::ComputePending() {
  const int64_t away = static_cast<int64_t>(GetNowTime_InMinutes()) - LastTimeInGame();
  coin = IncomeFor(away, GetInComeInHour(), GetMaxInCome());
}

void OfflineWorker::OnFrame() {
  if (coin > 0) return;
  const double now = world().clock().gameTime();
  // Play since the last save counts as time away after a sudden stop, so SaveTimeStep sets how
  // much that can be.
  if (now - lastTimeSave <= SaveTimeStep) return;
  lastTimeSave = static_cast<float>(now);
  SetLastTimeInGame(GetNowTime_InMinutes());
}

// Also restarts the save interval. Called inside a caller's transaction, its write of the minute
// belongs to that change.
void OfflineWorker::ResetCoin() {
  coin = 0;
  lastTimeSave = static_cast<float>(world().clock().gameTime());
  SetLastTimeInGame(GetNowTime_InMinutes());
}

bool OfflineWorker::PayOut(int32_t ratio) {
  if (coin <= 0) return false;
  CoinSystem* coins = CoinSystem::Instance();
  if (!coins) {
    platform::Log("OfflineWorker: no coin system to pay the worker's coins into");
    return false;
  }
  // ResetCoin clears the member, which the transaction does not cover, so the amount is kept to
  // put back if the commit fails.
  const int32_t pending = coin;
  // A ratio below 1 pays as 1. The product is 64-bit and then capped: 3 times 1,000,000,000 pays
  // 2,147,483,647 instead of wrapping.
  const int64_t pay = static_cast<int64_t>(std::max(1, ratio)) * pending;
  auto change = core::settings::Transaction();
  coins->AddCoin(static_cast<int32_t>(std::min<int64_t>(pay, std::numeric_limits<int32_t>::max())), false);
  ResetCoin();
  if (!change.Commit()) {
    // Nothing was kept: the coins are still waiting, counted from where they were.
    coin = pending;
    platform::Log("OfflineWorker: the worker's pay could not be saved");
    return false;
  }
  return true;
}

// Hiring drops whatever was pending and starts the count now, so the new worker's rate is not
// applied to time before the hire.
void OfflineWorker::OnSuccesfullBuy(int32_t index) {
  auto change = core::settings::Transaction();
  SetWorkerIndex(index);
  SetIsPurchased(true);
  ResetCoin();
  if (!change.Commit()) platform::Log("OfflineWorker: hiring worker " + std::to_string(index) + " could not be saved");
  SetShown(BuyPage, false);
}

bool OfflineWorker::PageOpen() const {
  const platform::Object* page = BuyPage.Get();
  return page && page->activeInHierarchy();
}

void OfflineWorker::ShowPage(std::function<void(bool)> result) {
  _shopResult = std::move(result);
  SetShown(BuyPage, true);
}

void OfflineWorker::OnShop_BuyClick(int32_t index) {
  // The hire is written before the callback runs, so the caller already sees the new worker.
  OnSuccesfullBuy(index);
  // Calls a copy, because the callback may open the page again and so replace _shopResult while it
  // is running.
  if (auto result = _shopResult) result(true);
}

void OfflineWorker::OnShop_CloseClick() {
  SetShown(BuyPage, false);
  if (auto result = _shopResult) result(false);
}

}  // namespace economy
