#include "economy/player_wallet.h"

#include "core/main_manager.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/world.h"

namespace economy {

KUCHEH_COMPONENT(PlayerWallet);

void PlayerWallet::OnCreated() {
  totalCoins = 0;
  world().states().Register("wallet.totalCoins", [] { return platform::Json(static_cast<int64_t>(totalCoins)); }, this);
  world().states().Register("wallet.roundIncome", [this] { return platform::Json(static_cast<int64_t>(roundIncome)); },
                            this);
}

void PlayerWallet::OnDestroyed() {
  world().states().Unregister("wallet.totalCoins", this);
  world().states().Unregister("wallet.roundIncome", this);
}

void PlayerWallet::OnStarted() {
  coinCircleSpawnPoses.clear();
  if (const platform::Object* ring = coinCircleSpawnPosesParent.Get()) {
    for (platform::Object* child : ring->children()) coinCircleSpawnPoses.emplace_back(child);
  }
}

// Each delivery's pay is banked (balance and check, one stored change) before the level counts
// it: pay the save refused is not shown as earned (the save's notice tells the player why).
void PlayerWallet::IncreaseCoins(int32_t coinAmount) {
  core::MainManager* manager = core::MainManager::Instance();
  if (!manager) {
    platform::Log("PlayerWallet: no main manager; " + std::to_string(coinAmount) + " coins are not banked");
    return;
  }
  if (!manager->BankCoin(coinAmount)) return;
  totalCoins += coinAmount;
  roundIncome += coinAmount;
  OnCoinIncreased.Raise();
}

}  // namespace economy
