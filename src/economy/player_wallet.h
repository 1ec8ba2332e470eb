#pragma once

// The coins the worker earns in one workplace level. Each earning is banked at once through the
// main manager (so it reaches the coin system and its board), and counted here for the level's
// own label (`CoinText`) and its game-over panel.

#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/object_ref.h"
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

  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;

  static void Describe(platform::TypeBuilder<PlayerWallet>& t) {
    t.Field("coinSpawnPos", &PlayerWallet::coinSpawnPos);
    t.Field("coinCircleSpawnPosesParent", &PlayerWallet::coinCircleSpawnPosesParent);
    t.Operation("IncreaseCoins", &PlayerWallet::IncreaseCoins);
  }
};

}  // namespace economy
