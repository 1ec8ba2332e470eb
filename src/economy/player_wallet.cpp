/*
 * Counts what is earned in a level and passes each earning on to the main manager for the lasting
 * balance.
 */
#include "economy/player_wallet.h"

#include "core/main_manager.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/world.h"

namespace economy {

KUCHEH_COMPONENT(PlayerWallet);

void PlayerWallet::OnCreated() {
  // The total is static and would otherwise carry over from an earlier wallet.
  totalCoins = 0;
  world().states().Register("wallet.totalCoins", [] { return platform::Json(static_cast<int64_t>(totalCoins)); }, this);
  world().states().Register("wallet.roundIncome", [this] { return platform::Json(static_cast<int64_t>(roundIncome)); },
                            this);
}

void PlayerWallet::OnDestroyed() {
  // The registered readers use this object, so they must go with it.
  world().states().Unregister("wallet.totalCoins", this);
  world().states().Unregister("wallet.roundIncome", this);
}

void PlayerWallet::OnStarted() {
  // Cleared first so that a second start does not list the children twice.
  coinCircleSpawnPoses.clear();
  if (const platform::Object* ring = coinCircleSpawnPosesParent.Get()) {
    for (platform::Object* child : ring->children()) coinCircleSpawnPoses.emplace_back(child);
  }
}

void PlayerWallet::IncreaseCoins(int32_t coinAmount) {
  totalCoins += coinAmount;
  roundIncome += coinAmount;
  // Raised after both sums, because listeners such as `CoinText` read the total straight away.
  OnCoinIncreased.Raise();
  if (core::MainManager* manager = core::MainManager::Instance()) {
    manager->AddCoin(coinAmount);
  } else {
    platform::Log("PlayerWallet: no main manager; " + std::to_string(coinAmount) + " coins are not banked");
  }
}

}  // namespace economy
