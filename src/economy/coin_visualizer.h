#pragma once

// Flying coins: a number of coin icons sent one after another from a point to a target on the HUD
// (normally the coin board's anchor, CoinSystem::GetWorldCoinPos), in real time. The flight's
// callback runs once, when its first icon arrives. Icons come from a fixed pool; when all are in
// the air, the icons asked for beyond them are skipped. Purely a picture: no balance changes here.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "economy/coin_visualizer_coin.h"
#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/object_ref.h"
#include "platform/routine.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"

namespace economy {

class CoinVisualizer : public platform::Component, public platform::Singleton<CoinVisualizer> {
 public:
  std::vector<platform::ComponentRef<CoinVisualizer_Coin>> Coins;
  float SpawnDelay = 0.05f;
  float MoveDuration = 0.6f;
  int32_t currentCount = 0;
  std::map<std::string, std::function<void()>> _showCoinDic;

  // From a point of the world (through the main camera onto the canvas).
  void ShowCoin(const std::string& id, platform::Vec3 startWorldPos, platform::ObjectRef target, int32_t count,
                std::function<void()> onArrived);
  // From a point already on the canvas (canvas units).
  void ShowCoinFromUI(const std::string& id, platform::Vec2 uiPos, platform::ObjectRef target, int32_t count,
                      std::function<void()> onArrived);
  CoinVisualizer_Coin* GetFreeCoin() const;
  // `count` icons from the UI object `from` to the coin board, when both are there.
  static void FlyToCoinBoard(const platform::Object& from, int32_t count);
  // The icons in the air now.
  int32_t Flying() const;
  // A world point on the canvas, through the main camera; the canvas centre without one.
  platform::Vec2 worldToUISpace(platform::Vec3 worldPos) const;

  void OnCreated() override;

  static void Describe(platform::TypeBuilder<CoinVisualizer>& t);

 private:
  int flights_ = 0;
  platform::Routine Spawn(std::string id, platform::Vec2 start, platform::ObjectRef target, int32_t count);
  void Arrived(const std::string& id);
};

}  // namespace economy
