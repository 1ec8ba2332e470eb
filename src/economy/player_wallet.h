#pragma once

// The coins the worker earns in one workplace level. Each earning is banked at once through the
// main manager (so it reaches the coin system and its board), and counted here for the level's
// own label (`CoinText`) and its game-over panel.

#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/routine.h"
#include "platform/signal.h"
#include "platform/type_registry.h"

namespace economy {

class PlayerWallet : public platform::Component {
 public:
  platform::ObjectRef coinSpawnPos;
  platform::ObjectRef coinCircleSpawnPosesParent;
  // The ring's anchors: the children of `coinCircleSpawnPosesParent`, collected at the start.
  std::vector<platform::ObjectRef> coinCircleSpawnPoses;
  // Earned in the current level: a new wallet (one per level) starts it at 0.
  static inline int32_t totalCoins = 0;
  int32_t roundIncome = 0;
  platform::Signal<> OnCoinIncreased;

  void IncreaseCoins(int32_t coinAmount);
  // The coin ring above `coinSpawnPos` (coin_ring.h): started by scene content.
  void ActivateCoinsInSphere();

  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;

  static constexpr int kRingCoins = 6;

  static void Describe(platform::TypeBuilder<PlayerWallet>& t) {
    t.Field("coinSpawnPos", &PlayerWallet::coinSpawnPos);
    t.Field("coinCircleSpawnPosesParent", &PlayerWallet::coinCircleSpawnPosesParent);
    t.Operation("IncreaseCoins", &PlayerWallet::IncreaseCoins);
    t.Operation("ActivateCoinsInSphere", &PlayerWallet::ActivateCoinsInSphere);
  }

 private:
  platform::Routine HideRing(platform::ObjectRef ring);
};

}  // namespace economy
