#pragma once

// The offline worker: a boy the player hires who earns coins while the game is closed. It keeps
// which worker is hired and when the game was last seen (in whole minutes of the device's local
// clock), and works out once, when it starts, what has piled up since: the worker's coins an
// hour for the minutes away, halved when that was under 10 minutes, rounded half to even, never
// above the worker's cap. A clock set back pays nothing. The corner in the street where the boy
// works pays the coins out (street FootBoys) through `PayOut`.
//
// One stored change each: hiring (index, hired, the clock) and paying out (the coins and the
// clock they were counted up to), so a crash never pays twice nor starts the count again
// without paying.
//
// While nothing is pending, the last-seen time is saved every `SaveTimeStep` seconds of play;
// while coins are pending it stays where they were counted from.
//
// `fakeMinutes` moves the worker's clock on by that many minutes: the authored value plus the
// save's bare key "fakeMinutes" (an int, for players' support and for tests:
// `kucheh prefs set fakeMinutes int 120` makes the next start find two more hours gone). It works
// in every build.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"

namespace economy {

class OfflineWorker : public platform::Component, public platform::Singleton<OfflineWorker> {
 public:
  static constexpr const char* kLastTimeKey = "OWLs";
  static constexpr const char* kWorkerIndexKey = "OWLs_WorkerIndex";
  static constexpr const char* kPurchasedKey = "Dazovuv_Purchased";
  static constexpr const char* kFakeMinutesKey = "fakeMinutes";

  int32_t fakeMinutes = 0;
  float SaveTimeStep = 120;
  float lastTimeSave = 0;
  std::vector<int32_t> InComeInHour;
  std::vector<int32_t> MaxInCome;
  int32_t coin = 0;
  platform::ObjectRef BuyPage;
  std::function<void(bool)> _shopResult;

  int32_t GetInComeInHour() const;
  int32_t GetMaxInCome() const;
  int32_t Coin() const { return coin; }
  bool IsCoinAvailble() const { return coin > 0; }

  static int32_t LastTimeInGame();
  static void SetLastTimeInGame(int32_t minutes);
  static bool IsPurchased();
  static void SetIsPurchased(bool hired);
  static int32_t WorkerIndex();
  static void SetWorkerIndex(int32_t index);

  // The worker's clock now: the device's local minutes plus the fake minutes.
  int32_t GetNowTime_InMinutes() const;
  // What `minutesAway` minutes earn at `perHour` coins an hour under the cap `cap`.
  static int32_t IncomeFor(int64_t minutesAway, int32_t perHour, int32_t cap);

  void ResetCoin();
  void OnSuccesfullBuy(int32_t index);
  void ShowPage(std::function<void(bool)> result);
  void OnShop_BuyClick(int32_t index);
  void OnShop_CloseClick();
  // Grants `ratio` times the pending coins and resets the count, in one stored change; false
  // (nothing granted, nothing reset) when the save refuses it or nothing is pending.
  bool PayOut(int32_t ratio);
  bool PageOpen() const;

  void OnCreated() override;
  void OnStarted() override;
  void OnFrame() override;

  static void Describe(platform::TypeBuilder<OfflineWorker>& t);

 private:
  void ComputePending();
};

}  // namespace economy
