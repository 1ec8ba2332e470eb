#pragma once

// The shop's free-coins page: a rewarded video's coins, and once each the coins for visiting the
// game's Telegram and Instagram pages.
//
// The advert row has three faces: available, not available (polled again every 10 seconds) and
// a cooldown timer (`AdReward_Delay` seconds after a watched video). A press on an available
// row asks the advert manager for a rewarded advert at the place "free_coin": watched to its
// end, a notice names the reward and the coins come when it is closed; closed early, a notice
// says the video must be watched to the end; at the daily limit, a notice says so.
//
// A social visit counts when the player leaves the game for the page and comes back more than
// `SecondToConfirm` seconds after the press; a quicker return grants nothing and ends the check,
// so they may try again. Each page pays once ("TelegramEarned", "InstagramEarned"). The pages
// open through the platform only when they are web addresses (http or https).

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "ads/ad_show_result.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"
#include "platform/ui/text.h"

namespace economy {

class CurrencyShop_FreeTab : public platform::Component {
 public:
  enum class AdState : int32_t { Availble = 0, NotAvailble = 1, Timer = 2 };
  using DeviceClock = std::chrono::steady_clock;

  static constexpr const char* kTelegramEarned = "TelegramEarned";
  static constexpr const char* kInstagramEarned = "InstagramEarned";
  static constexpr const char* kShareEarned = "ShareEarned";
  // How often a missing advert is looked for again.
  static constexpr float kPollSeconds = 10;
  static constexpr const char* kPlace = "free_coin";
  // The notice after an advert closed before its end (display form); the worker's corner says
  // the same.
  static const char* const kWatchToTheEndLine1;
  static const char* const kWatchToTheEndLine2;

  platform::ObjectRef Ad_NotAvailble;
  platform::ObjectRef Ad_Timer;
  platform::ObjectRef AdAvailble;
  platform::ComponentRef<platform::Text> Ad_TimerText;
  platform::ComponentRef<platform::Text> Ad_RewardCoinText;
  platform::ComponentRef<platform::Text> TelegramCoinTex;
  platform::ComponentRef<platform::Text> InstagramCoinText;
  platform::ComponentRef<platform::Text> ShareCoinText;
  platform::ObjectRef TelegramTick;
  platform::ObjectRef InstagramTick;
  platform::ObjectRef ShareTick;
  std::string TelegramURL;
  std::string InstagramURL;
  int32_t SecondToConfirm = 3;

  float currentTimer = 0;
  AdState CurrentState = AdState::NotAvailble;
  bool checkingFocus = false;
  bool isOut = false;
  DeviceClock::time_point startTime;
  int32_t currentType = 0;  // 1 Instagram, 2 Telegram, 0 share

  // The device's clock and the opener of web pages, replaced by tests.
  std::function<DeviceClock::time_point()> deviceClock = [] { return DeviceClock::now(); };
  std::function<bool(const std::string&)> openWebAddress;

  void OnClickShowAd();
  void OnTelegramClick();
  void OnInstagramClick();
  void OnShareClick() {}
  void Refresh();

  void OnEnabled() override;
  void OnStarted() override;
  void OnFrame() override;
  void OnFocusChanged(bool focused) override;

  static void Describe(platform::TypeBuilder<CurrencyShop_FreeTab>& t);

 private:
  void StartCheck(int32_t type, const std::string& address);
  void EndCheck();
  bool AdvertAvailable() const;
  void AdvertEnded(ads::AdShowResult result);
};

}  // namespace economy

namespace platform {
template <>
struct EnumNames<economy::CurrencyShop_FreeTab::AdState> {
  static std::span<const char* const> Get() {
    static constexpr const char* kNames[] = {"Availble", "NotAvailble", "Timer"};
    return kNames;
  }
};
}  // namespace platform
