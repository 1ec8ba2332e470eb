/*
 * Turns calls from the game into analytics records: it picks the record's kind and status,
 * converts numbers to text where the record wants text, and hands the result to the hub of this
 * component's world. The hub is looked up for each event, and without one the event is dropped
 * silently. Adverts pass through two small mappings, and both currency operations share
 * SendCurrency.
 */
#include "online/event_collector.h"

#include <array>

#include "platform/analytics/analytics_hub.h"

namespace online {

namespace analytics = platform::analytics;

KUCHEH_COMPONENT(EventCollector);


void EventCollector::OnCreated() { Claim(); }

namespace {

analytics::AdType AdTypeFor(bool withReward) {
  return withReward ? analytics::AdType::RewardedVideo : analytics::AdType::Interstitial;
}

// Folds the caller's results into the few actions analytics knows: CancelledByUser (1) becomes
// FailedShow just as Failed (0) does, while ReachLimit (4) falls to the default.
analytics::AdAction ActionFor(AdShowResult result) {
  switch (result) {
    case AdShowResult::Failed:
    case AdShowResult::CancelledByUser:
      return analytics::AdAction::FailedShow;
    case AdShowResult::Showed:
    case AdShowResult::Installed:
      return analytics::AdAction::RewardReceived;
    default:
      // Limit reached, and anything the advert code may add later.
      return analytics::AdAction::Undefined;
  }
}

}  // namespace

std::string EventCollector::ItemName(ResourceItem item) {
  // The position is the enum's number, so entry 11 is "Reward". A new item needs its name at the
  // same position and a larger array size; a slot left without a name would be a null pointer,
  // from which no string can be made.
  static constexpr std::array<const char*, 18> kNames = {
      "TryAgain",    "Car",    "Sticker",          "Hood",   "Spoiler",    "CarColor",
      "Music",       "Horn",   "SpecialItem",      "Driver", "StartGamePowerUp", "Reward",
      "Consumable",  "SkipQuest", "TrafficPenalty", "LootBoxSlut", "LootBoxChest", "Purchase"};
  const auto i = static_cast<int32_t>(item);
  // Both ends are checked because a cast can put any number in the enum: 18 is sent as "18" and -1
  // as "-1".
  if (i >= 0 && i < static_cast<int32_t>(kNames.size())) return kNames[static_cast<size_t>(i)];
  return std::to_string(i);
}

void EventCollector::RequestForWatchAd(const std::string& companyName, const std::string& place, bool WithReward) {
  if (auto* service = analytics::AnalyticsHub::Of(world())) {
    service->Ad({analytics::AdAction::Request, AdTypeFor(WithReward), companyName, place});
  }
}

void EventCollector::WatchedAd(const std::string& companyName, const std::string& place, bool WithReward,
                               AdShowResult resul) {
  if (auto* service = analytics::AnalyticsHub::Of(world())) {
    service->Ad({ActionFor(resul), AdTypeFor(WithReward), companyName, place});
  }
}

void EventCollector::StartLevel(const std::string& levelName, const std::string& weather, const std::string& carName) {
  if (auto* service = analytics::AnalyticsHub::Of(world())) {
    service->Progression({analytics::ProgressionStatus::Start, {levelName, weather, carName}});
  }
}

void EventCollector::TryAgain(const std::string& typeOfTryAgain) {
  if (auto* service = analytics::AnalyticsHub::Of(world())) {
    // The type is joined to a fixed prefix, so "Coin" is sent as "TryAgain:Coin"; the event
    // carries no value.
    service->Design({"TryAgain:" + typeOfTryAgain, std::nullopt});
  }
}

void EventCollector::EndLevel(const std::string& exitType, int gameTime, int coin) {
  if (auto* service = analytics::AnalyticsHub::Of(world())) {
    // The parts are text and their order carries the meaning: "Quit", 90 and 250 go out as "Quit",
    // "90", "250".
    service->Progression({analytics::ProgressionStatus::Fail, {exitType, std::to_string(gameTime), std::to_string(coin)}});
  }
}

void EventCollector::ReachCheckPoint(int episode, int checkpoint) {
  if (auto* service = analytics::AnalyticsHub::Of(world())) {
    // Shares the Start status with StartLevel but has two parts, not three: episode 3, checkpoint
    // 2 gives "3", "2".
    service->Progression({analytics::ProgressionStatus::Start, {std::to_string(episode), std::to_string(checkpoint)}});
  }
}

void EventCollector::AddCurrency(economy::CurrencyType type, ResourceItem cuz, int value, const std::string& cuzItemID) {
  SendCurrency(false, type, cuz, value, cuzItemID);
}

void EventCollector::UseCurrency(economy::CurrencyType type, ResourceItem cuz, int value, const std::string& cuzItemID) {
  SendCurrency(true, type, cuz, value, cuzItemID);
}

void EventCollector::SendCurrency(bool spent, economy::CurrencyType type, ResourceItem cuz, int value,
                                  const std::string& cuzItemID) {
  // Compared by number because the enum is only declared here and its names are not visible. A
  // pointer still null afterwards marks a type that is not reported.
  const char* currency = nullptr;
  if (static_cast<int32_t>(type) == 0) currency = "Coin";
  if (static_cast<int32_t>(type) == 1) currency = "Gem";
  // Packs granted outright, and any other value, are not a tracked currency.
  if (!currency) return;
  if (auto* service = analytics::AnalyticsHub::Of(world())) {
    // The flow alone tells spending from earning; the amount keeps the sign it was given. As a
    // float it is exact for whole numbers up to 16,777,216.
    service->Resource({spent ? analytics::ResourceFlow::Sink : analytics::ResourceFlow::Source, currency,
                       static_cast<float>(value), ItemName(cuz), cuzItemID});
  }
}

}  // namespace online
