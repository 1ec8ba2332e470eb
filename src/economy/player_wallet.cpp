/*
 * Books a level's earnings and starts its coin ring effect. An earning goes to the main manager
 * first; once that accepts it, the two counters grow and the signal is raised. The ring effect is
 * separate and changes no balance: it hands pooled coins the anchors gathered in OnStarted, so it
 * needs that call to have run. Both counters can be read as world states between OnCreated and
 * OnDestroyed.
 */
#include "economy/player_wallet.h"

#include "core/main_manager.h"
#include "economy/coin_ring.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/world.h"

namespace economy {

KUCHEH_COMPONENT(PlayerWallet);

void PlayerWallet::OnCreated() {
  // The total is static and outlives the component, so without this reset the previous level's
  // coins would carry over.
  totalCoins = 0;
  world().states().Register("wallet.totalCoins", [] { return platform::Json(static_cast<int64_t>(totalCoins)); }, this);
  // This reader captures the wallet itself, so OnDestroyed has to unregister it before the wallet
  // is gone.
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
  // Raised after both counters have changed, so a listener that reads them sees the new amounts.
  OnCoinIncreased.Raise();
}

void PlayerWallet::ActivateCoinsInSphere() {
  const platform::Object* spawn = coinSpawnPos.Get();
  platform::Object* ring = coinCircleSpawnPosesParent.Get();
  CoinPool* pool = CoinPool::instance;
  if (!spawn || !ring || !pool) {
    platform::Log("PlayerWallet: the coin ring needs its spawn point, its ring and a coin pool");
    return;
  }
  const platform::Vec3 p = spawn->WorldPosition();
  const platform::Vec3 above{p.x, p.y + 2, p.z};
  ring->SetWorldPosition(above);
  // Switched on again, the ring turns from the start once more.
  if (ring->activeSelf()) ring->SetActive(false);
  ring->SetActive(true);
  // Started before the coins are handed out, so the ring is still hidden when the pool runs dry
  // and the loop returns early.
  StartRoutine(HideRing(platform::ObjectRef(ring)));
  // Stops at six coins or at the last anchor, whichever comes first: four anchors give four coins.
  for (int i = 0; i < kRingCoins && i < static_cast<int>(coinCircleSpawnPoses.size()); ++i) {
    platform::Object* coinObject = pool->GetObjFromPool(above);
    if (!coinObject) {
      platform::Log("PlayerWallet: the coin pool is empty; the ring has fewer coins");
      return;
    }
    if (Coin* coin = coinObject->GetComponent<Coin>()) {
      coin->SetCircleTarget(coinCircleSpawnPoses[static_cast<size_t>(i)]);
      // The final target lies 8.3 above the ring's centre: with the spawn point at y = 1 the ring
      // sits at 3 and the target at 11.3.
      coin->SetFinalTarget({p.x, p.y + 2 + 8.3f, p.z});
      // Staggers the coins: the first gets a delay of 0, the second 0.07 and the sixth 0.35.
      coin->SetDelay(0.07f * static_cast<float>(i));
    }
  }
}

platform::Routine PlayerWallet::HideRing(platform::ObjectRef ring) {
  co_await platform::Wait(0.5);
  // The reference is resolved only after the wait, because the ring may have been destroyed
  // meanwhile.
  if (platform::Object* o = ring.Get()) o->SetActive(false);
}

}  // namespace economy
