/*
 * Runs the free-coins page from the game clock, the advert manager and the saved flags. Refresh
 * picks one AdState and redraws the page, while OnFrame keeps time and calls Refresh when the
 * state may have changed. An advert press runs from OnClickShowAd through a callback to
 * AdvertEnded, which starts the cooldown and shows the notice. A social press runs from StartCheck
 * through a loss and return of focus to EndCheck, which decides whether to pay. One set of fields
 * (currentType, startTime, checkingFocus, isOut) holds the social check, so a new press replaces
 * the one before.
 */
#include "economy/currency_shop_free_tab.h"

#include <algorithm>

#include "core/main_manager.h"
#include "core/math_helper.h"
#include "core/necessary_info.h"
#include "core/rounding.h"
#include "core/settings_access.h"
#include "core/user_data.h"
#include "ads/interestial_ad_manager.h"
#include "ui/message_box.h"
#include "economy/coin_system.h"
#include "economy/coin_visualizer.h"
#include "platform/object.h"
#include "platform/log.h"
#include "platform/shown.h"
#include "platform/system/open_address.h"
#include "platform/world.h"

namespace economy {

KUCHEH_COMPONENT(CurrencyShop_FreeTab);

namespace {
// "coins " before an amount, as stored (display forms; the advert row's word and the social
// rows' word are written with different letter forms).
constexpr const char* kRewardWord = "\uFEEA\uFEDC\uFEB3 ";
constexpr const char* kSocialWord = "\uFEEA\uFB8E\uFEB3 ";
// "* coins, your video advert reward", with the amount for "*".
constexpr const char* kRewardLine =
    "\ufe8e\ufee4\ufeb7 \ufeea\ufe91 \ufbfd\ufe97\ufe8e\ufed0\ufbff\ufee0\ufe92\ufe97 \u0649\ufeee\ufbfe\ufeaa\ufbfe\ufeed "
    "\ufee9\ufeb0\ufbfe\ufe8e\ufe9f \ufeea\ufedc\ufeb3 *";
// "You have watched your 10 daily adverts." / "Please try again tomorrow."
constexpr const char* kLimitLine1 =
    "\ufeaa\ufbfe\ufea9\ufeae\ufedb \ufee9\ufeaa\ufeeb\ufe8e\ufeb8\ufee3 \ufe8d\ufead \ufea9\ufeee\ufea7 "
    "\ufeea\ufee7\ufe8d\ufeaf\ufeed\ufead \ufece\ufbff\ufee0\ufe92\ufe97 \u0661\u0660 \ufe8e\ufee4\ufeb7";
constexpr const char* kLimitLine2 =
    ".\ufeaa\ufbff\ufee8\ufedb \ufeb5\ufefc\ufe97 \ufee9\ufead\ufe8e\ufe91\ufeed\ufea9 \ufe8d\ufea9\ufeae\ufed3 \ufe8e\ufed4\ufec4\ufedf";
}  // namespace

// "To receive the reward you must watch the video advert" / "to the end."
const char* const CurrencyShop_FreeTab::kWatchToTheEndLine1 =
    "\ufbfd\ufe97\ufe8e\ufed0\ufbff\ufee0\ufe92\ufe97 \u0649\ufeee\ufbfe\ufeaa\ufbfe\ufeed \ufeaa\ufbfe\ufe8e\ufe91 "
    "\ufee9\ufeb0\ufbfe\ufe8e\ufe9f \ufe96\ufed3\ufe8e\ufbfe\ufead\ufea9 \u0649\ufe8d\ufeae\ufe91";
const char* const CurrencyShop_FreeTab::kWatchToTheEndLine2 =
    ".\ufeaa\ufbff\ufee8\ufedb \ufee9\ufeaa\ufeeb\ufe8e\ufeb8\ufee3 \ufe8e\ufeec\ufe98\ufee7\ufe8d \ufe8e\ufe97 \ufe8d\ufead";

// The strings are the registered names and are separate from the C++ members, so renaming a member
// leaves its string as it was. The running state (CurrentState, currentTimer and the social
// check's fields) is not registered; it is worked out while the page runs.
void CurrencyShop_FreeTab::Describe(platform::TypeBuilder<CurrencyShop_FreeTab>& t) {
  t.Field("Ad_NotAvailble", &CurrencyShop_FreeTab::Ad_NotAvailble);
  t.Field("Ad_Timer", &CurrencyShop_FreeTab::Ad_Timer);
  t.Field("AdAvailble", &CurrencyShop_FreeTab::AdAvailble);
  t.Field("Ad_TimerText", &CurrencyShop_FreeTab::Ad_TimerText);
  t.Field("Ad_RewardCoinText", &CurrencyShop_FreeTab::Ad_RewardCoinText);
  t.Field("TelegramCoinTex", &CurrencyShop_FreeTab::TelegramCoinTex);
  t.Field("InstagramCoinText", &CurrencyShop_FreeTab::InstagramCoinText);
  t.Field("ShareCoinText", &CurrencyShop_FreeTab::ShareCoinText);
  t.Field("TelegramTick", &CurrencyShop_FreeTab::TelegramTick);
  t.Field("InstagramTick", &CurrencyShop_FreeTab::InstagramTick);
  t.Field("ShareTick", &CurrencyShop_FreeTab::ShareTick);
  t.Field("TelegramURL", &CurrencyShop_FreeTab::TelegramURL);
  t.Field("InstagramURL", &CurrencyShop_FreeTab::InstagramURL);
  t.Field("SecondToConfirm", &CurrencyShop_FreeTab::SecondToConfirm);
  t.Operation("OnClickShowAd", &CurrencyShop_FreeTab::OnClickShowAd);
  t.Operation("OnTelegramClick", &CurrencyShop_FreeTab::OnTelegramClick);
  t.Operation("OnInstagramClick", &CurrencyShop_FreeTab::OnInstagramClick);
  t.Operation("OnShareClick", &CurrencyShop_FreeTab::OnShareClick);
  t.Operation("Refresh", &CurrencyShop_FreeTab::Refresh);
}

// The social amounts are written once here, unlike the advert's amount, which Refresh writes again
// each time. Without a NecessaryInfo each row shows 100, the same fallback EndCheck pays for the
// two pages.
void CurrencyShop_FreeTab::OnStarted() {
  const core::NecessaryInfo* info = core::NecessaryInfo::Instance();
  auto amount = [](int32_t coins) { return std::string(kSocialWord) + core::MathHelper::GetStringWithComma(coins); };
  if (platform::Text* t = TelegramCoinTex.Get()) t->SetText(amount(info ? info->FreeCoin_Telegram : 100));
  if (platform::Text* t = InstagramCoinText.Get()) t->SetText(amount(info ? info->FreeCoin_Instagram : 100));
  if (platform::Text* t = ShareCoinText.Get()) t->SetText(amount(info ? info->FreeCoin_Share : 100));
}

// The remaining cooldown is worked out from the game clock again on enabling, so it does not
// matter how long the tab was off.
void CurrencyShop_FreeTab::OnEnabled() { Refresh(); }

// Recomputes the whole page from its sources and can be called at any moment. With a last advert
// at 100 s and a delay of 60 s, ready is 160: at 130 the state is Timer with 30 s left, and from
// 160 on the advert manager decides between the other two faces. Without a MainManager, ready is 0
// and there is no cooldown.
void CurrencyShop_FreeTab::Refresh() {
  const core::MainManager* manager = core::MainManager::Instance();
  const int32_t reward = manager ? manager->AdReward_Reward : 100;
  if (platform::Text* t = Ad_RewardCoinText.Get()) t->SetText(std::string(kRewardWord) + core::MathHelper::GetStringWithComma(reward));
  const double now = world().clock().gameTime();
  const double ready = manager ? static_cast<double>(manager->AdReward_LastTime) + manager->AdReward_Delay : 0;
  if (now >= ready) {
    CurrentState = AdvertAvailable() ? AdState::Availble : AdState::NotAvailble;
    // Zero also restarts the wait before the next poll, because NotAvailble counts this field up
    // from here.
    currentTimer = 0;
  } else {
    CurrentState = AdState::Timer;
    currentTimer = static_cast<float>(ready - now);
  }
  // The three faces are compared with the same state, so exactly one is asked to show.
  SetShown(AdAvailble, CurrentState == AdState::Availble);
  SetShown(Ad_NotAvailble, CurrentState == AdState::NotAvailble);
  SetShown(Ad_Timer, CurrentState == AdState::Timer);
  SetShown(TelegramTick, core::UserData::GetBool(kTelegramEarned, false));
  SetShown(InstagramTick, core::UserData::GetBool(kInstagramEarned, false));
  SetShown(ShareTick, core::UserData::GetBool(kShareEarned, false));
}

// currentTimer has two meanings: seconds left, counting down, in Timer, and seconds since the last
// look, counting up, in NotAvailble.
void CurrencyShop_FreeTab::OnFrame() {
  const float dt = static_cast<float>(world().clock().frameTime());
  switch (CurrentState) {
    case AdState::Timer:
      currentTimer -= dt;
      if (platform::Text* t = Ad_TimerText.Get()) {
        // The last step usually goes below zero (0.01 s left less a 0.03 s frame), so the text is
        // held at 0.
        t->SetText(core::MathHelper::GetTimeString(core::RoundHalfToEven(std::max(0.0f, currentTimer))));
      }
      // Refresh goes by the game clock and not by this sum of frames. If the clock still has a
      // fraction of the cooldown left, Timer simply goes on with that remainder.
      if (currentTimer <= 0) Refresh();
      break;
    case AdState::NotAvailble:
      currentTimer += dt;
      if (currentTimer > kPollSeconds) {
        currentTimer = 0;
        Refresh();
      }
      break;
    // Nothing is polled while an advert is on offer; one that has gone in the meantime is noticed
    // at the press, in OnClickShowAd.
    case AdState::Availble: break;
  }
}

// A missing advert manager counts as no advert, so the row shows NotAvailble and keeps polling.
bool CurrencyShop_FreeTab::AdvertAvailable() const {
  ads::InterestialAdManager* manager = ads::InterestialAdManager::Instance();
  return manager && manager->IsAdAvailable();
}

void CurrencyShop_FreeTab::OnClickShowAd() {
  ads::InterestialAdManager* adverts = ads::InterestialAdManager::Instance();
  // CurrentState may be out of date by the time of the press, so the manager is asked again. When
  // the advert has gone, Refresh moves the row to the right face instead of asking for a show.
  if (CurrentState != AdState::Availble || !adverts || !AdvertAvailable()) {
    Refresh();
    return;
  }
  // The result comes through a callback that may run after this tab is destroyed. The weak pointer
  // is tested before `this` is used.
  std::weak_ptr<const platform::Component> alive = Watch();
  adverts->ShowAd([this, alive](ads::AdShowResult result, const std::string&) {
    if (!alive.expired()) AdvertEnded(result);
  }, kPlace, false);
}

void CurrencyShop_FreeTab::AdvertEnded(ads::AdShowResult result) {
  ui::MessageBox* box = ui::MessageBox::Instance();
  core::MainManager* manager = core::MainManager::Instance();
  if (ads::Succeeded(result)) {
    const int32_t reward = manager ? manager->AdReward_Reward : 100;
    // The cooldown runs from the end of the advert, not from the closing of the notice. It must be
    // stamped before the Refresh at the end, or the row would offer the next advert at once.
    if (manager) manager->AdReward_LastTime = static_cast<float>(world().clock().gameTime());
    std::string line = kRewardLine;
    // The text is stored in display order, so the '*' is its last character although the sentence
    // starts with the amount. The mark has to stay in kRewardLine: without it find gives npos and
    // replace throws.
    line.replace(line.find('*'), 1, std::to_string(reward));
    // The coins come when the notice is closed: the player sees what they are for first.
    auto grant = [reward] {
      if (CoinSystem* coins = CoinSystem::Instance()) coins->AddCoin(reward, false);
    };
    if (box) {
      box->ShowMessage(line, "", grant);
    } else {
      grant();
    }
  } else if (result == ads::AdShowResult::ReachLimit) {
    if (box) box->ShowMessage(kLimitLine1, kLimitLine2, nullptr);
  } else if (result == ads::AdShowResult::CancelledByUser) {
    if (box) box->ShowMessage(kWatchToTheEndLine1, kWatchToTheEndLine2, nullptr);
  }
  // Results not named above show no notice, but the row is still brought up to date.
  Refresh();
}

void CurrencyShop_FreeTab::OnTelegramClick() { StartCheck(2, TelegramURL); }
void CurrencyShop_FreeTab::OnInstagramClick() { StartCheck(1, InstagramURL); }

// Begins a timed visit; type is 1 for Instagram and 2 for Telegram, the two values EndCheck pays
// for. An address that is refused returns before the fields change, so a check already waiting is
// left as it was.
void CurrencyShop_FreeTab::StartCheck(int32_t type, const std::string& address) {
  if (!platform::system::IsWebAddress(address)) {
    platform::Log("CurrencyShop_FreeTab: \"" + address + "\" is not a web page; nothing opened");
    return;
  }
  currentType = type;
  // The clock and flags are set before the page opens, because opening it can take the focus away
  // and OnFocusChanged ignores that unless checkingFocus is already true.
  startTime = deviceClock();
  checkingFocus = true;
  isOut = false;
  if (openWebAddress) {
    openWebAddress(address);
  } else {
    platform::system::OpenWebAddress(address);
  }
}

void CurrencyShop_FreeTab::OnFocusChanged(bool focused) {
  if (!checkingFocus) return;
  if (!focused) {
    isOut = true;
    return;
  }
  // A gain of focus with no loss before it does not end the check, since the player has not left
  // yet.
  if (isOut) EndCheck();
}

// Ends the check whatever the outcome, so another visit needs a new press. The time away is
// measured from the press and must be greater than SecondToConfirm: with 3, a return after 3.0 s
// pays nothing and one after 3.2 s pays.
void CurrencyShop_FreeTab::EndCheck() {
  checkingFocus = false;
  const auto away = std::chrono::duration<double>(deviceClock() - startTime).count();
  if (away > SecondToConfirm && (currentType == 1 || currentType == 2)) {
    const char* flag = currentType == 2 ? kTelegramEarned : kInstagramEarned;
    const core::NecessaryInfo* info = core::NecessaryInfo::Instance();
    const int32_t amount = !info ? 100 : currentType == 2 ? info->FreeCoin_Telegram : info->FreeCoin_Instagram;
    CoinSystem* coins = CoinSystem::Instance();
    // The saved flag makes a second visit pay nothing. Without a coin system the flag is left
    // unset too, so the page can still pay later.
    if (!core::UserData::GetBool(flag, false) && coins) {
      // The flag and the coins are one stored change.
      auto change = core::settings::Transaction();
      core::UserData::SetBool(flag, true);
      coins->AddCoin(amount, false);
      if (change.Commit()) {
        // The coins fly from the tick's parent, since the tick itself may still be hidden until
        // the Refresh below.
        const platform::Object* tick = (currentType == 2 ? TelegramTick : InstagramTick).Get();
        if (const platform::Object* row = tick ? tick->parent() : nullptr) CoinVisualizer::FlyToCoinBoard(*row, 8);
      } else {
        platform::Log("CurrencyShop_FreeTab: the page's coins could not be saved");
      }
    }
  }
  Refresh();
}

}  // namespace economy
