#pragma once

// The player's two currencies, coins and gems. The coin system keeps both balances in the save,
// grants and charges them, and shows them on two boards of the HUD: a board counts from the old
// balance to the new one in real time (also while the game runs slowed down), widens with its
// number, and a floating number shows the change. A charge the balance cannot cover is refused
// and sends the player to the shop, or, while there is no shop, tells them in a notice.
//
// It lives in the core scene for the whole run (every scene grants or charges) and is the main
// manager's coin service. The coin balance carries a tamper check (coin_check.h); every write of
// it, the direct `SetCoin` included, refreshes the check. Gems have none.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/story_hooks.h"
#include "economy/coin_check.h"
#include "economy/coin_system_add_number.h"
#include "economy/currency_type.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_player.h"
#include "platform/component.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace economy {

// A charge named from scene data or a script: how much, and whether a short balance opens the
// shop.
struct CoinCharge {
  int32_t value = 0;
  bool showStoreNotEnough = true;
  static void Describe(platform::FieldList<CoinCharge>& f) {
    f.Field("value", &CoinCharge::value);
    f.Field("showStoreNotEnough", &CoinCharge::showStoreNotEnough);
  }
};

// What opens the currency shop on a tab. The shop registers itself while it exists.
class CurrencyShopService {
 public:
  virtual ~CurrencyShopService() = default;
  virtual void ShowTab(CurrencyType tab) = 0;
};

class CoinSystem : public platform::Component, public platform::Singleton<CoinSystem>, public core::CoinService {
 public:
  enum class VisibilityState : int32_t { IsShowen = 0, IsHidden = 1 };

  struct lerpClass {
    int32_t index = 0;  // 0 the coin board, 1 the gem board
    int32_t lerpStart = 0;
    int32_t lerpTarget = 0;
    int32_t lerpCurrent = 0;
    float lerpT = 0;
    float lerpF = 0;
    std::function<void()> goLerp_result;
    bool isDone = false;
  };

  static constexpr const char* COIN_PREFS_NAME = "Coin";
  static constexpr const char* GEM_PREFS_NAME = "Gem";
  // What a new player starts with.
  static constexpr int32_t kStartCoins = 1000;
  static constexpr int32_t kStartGems = 0;

  float _discount = 1;
  platform::ObjectRef CoinPos;
  platform::ComponentRef<platform::AudioPlayer> Sfx;
  platform::ComponentRef<platform::UiRect> CoinBoardTransform;
  platform::ComponentRef<platform::UiRect> GemBoardTransform;
  float BoardMinSize = 150;
  float BoardMaxSize = 400;
  float EechLetterSize = 24;
  platform::ComponentRef<platform::Text> CoinText;
  platform::ComponentRef<platform::Text> GemText;
  platform::ObjectRef CoinBoardEndTransform;
  platform::ObjectRef GemBoardEndTransform;
  platform::ObjectRef DiscountBoard;
  platform::ComponentRef<platform::Text> DiscountBoardText;
  std::vector<platform::ComponentRef<CoinSystem_AddNumber>> AddNumbers;
  platform::ComponentRef<CoinSystem_AddNumber> AN_AC, AN_UC, AN_AG, AN_UG;
  VisibilityState _currentState = VisibilityState::IsHidden;
  platform::ComponentRef<platform::Animator> BaseAnimator;
  std::vector<lerpClass> Lerps;
  float LerpDuration = 1;
  float timeScaleRatio = 1;
  float coinBoardTargetX = 0;
  float gemBoardTargetX = 0;
  // What the player is told when a charge is refused and there is no shop to send them to
  // (display form): the first line per currency, the second for both; a tap on a board says
  // the second alone.
  std::string NotEnoughCoinLine;
  std::string NotEnoughGemLine;
  std::string ShopClosedLine;

  // The two forwarding operations of the main manager reach these.
  bool AddCoin(int32_t value, bool mute) override;
  void UseCoin(int32_t value, bool showStoreNotEnough, std::function<void(bool)> onResult) override;
  void AddGem(int32_t value);
  void UseGem(int32_t value, bool showStoreNotEnough, std::function<void(bool)> onResult);

  // The stored balances, written without animation or analytics. Writing the coin balance
  // refreshes its tamper check all the same, so a direct write never looks like tampering.
  int32_t Coin() const;
  void SetCoin(int32_t value) { StoreCoin(value); }
  int32_t Gem() const;
  void SetGem(int32_t value) { StoreGem(value); }

  VisibilityState CurrentState() const { return _currentState; }
  void SetCurrentState(VisibilityState state) { SetState(state); }
  // A change plays the menu's click unless `click` is false (boards hidden because their screen
  // went, with no tap).
  void SetState(VisibilityState state, bool click = true);
  // Hidden this frame, without the fade: their screen was replaced behind the black page, and
  // the next screen must not come up with them fading out over it.
  void HideAtOnce();
  bool IsVisible() const { return _currentState == VisibilityState::IsShowen; }

  platform::ObjectRef GetWorldCoinPos() const { return CoinPos; }
  CoinSystem_AddNumber* GetFree() const;
  void OnClickCoinBoard();
  void OnClickGemBoard();
  // The backend's discount factor: below 1 shows the discount board with the percentage off.
  void OnDiscountPrice(float factor);

  // What a board shows now, in whole coins or gems (while it counts, the counted value).
  int32_t CoinBoardNumber() const { return boardNumbers_[0]; }
  int32_t GemBoardNumber() const { return boardNumbers_[1]; }
  std::optional<CoinCheck::Verdict> checkVerdict() const { return verdict_; }

  static void RegisterShop(CurrencyShopService* shop) { shop_ = shop; }
  static void UnregisterShop(const CurrencyShopService* shop) {
    if (shop_ == shop) shop_ = nullptr;
  }

  void OnCreated() override;
  void OnStarted() override;
  void OnFrame() override;
  void OnDestroyed() override;

  static void Describe(platform::TypeBuilder<CoinSystem>& t);

 private:
  enum Board : int32_t { kCoinBoard = 0, kGemBoard = 1 };

  // A change of a balance from `before` to `after`, shown on its board.
  void ShowChange(Board board, int32_t before, int32_t after, bool playSound,
                  platform::ComponentRef<CoinSystem_AddNumber>& slot);
  void goLerp(int32_t index, int32_t start, int32_t end, std::function<void()> result);
  void SetBoardText(int32_t index, int32_t value);
  // The balance and (coins) its check as one stored change; false when the save refused it and
  // nothing changed.
  bool StoreCoin(int32_t value);
  bool StoreGem(int32_t value);
  // The boards read the balances again (after a transaction that was not kept).
  void ShowStoredBalances();
  void MoveBoardWidth(platform::UiRect* board, float target, float dt);
  void RefuseCharge(CurrencyType currency, bool showStoreNotEnough, const std::function<void(bool)>& onResult);
  void OpenShop(CurrencyType tab, const std::string& refusalLine);
  void ReportGrant(CurrencyType currency, int32_t value);
  void AddCoinOperation(int32_t value) { AddCoin(value, false); }
  void UseCoinOperation(const CoinCharge& charge) { UseCoin(charge.value, charge.showStoreNotEnough, nullptr); }
  void UseGemOperation(const CoinCharge& charge) { UseGem(charge.value, charge.showStoreNotEnough, nullptr); }
  void SetStateOperation(VisibilityState state) { SetState(state); }

  std::optional<CoinCheck> check_;
  std::optional<CoinCheck::Verdict> verdict_;
  int32_t boardNumbers_[2] = {0, 0};
  static inline CurrencyShopService* shop_ = nullptr;
};

}  // namespace economy

namespace platform {
template <>
struct EnumNames<economy::CoinSystem::VisibilityState> {
  static std::span<const char* const> Get();
};
}  // namespace platform
