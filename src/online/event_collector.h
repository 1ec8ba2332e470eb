#pragma once

// The one door through which the game reports play to analytics. Each operation sends exactly
// one event (or none, for a currency that is not coins or gems) to the world's analytics
// service, inside the call; nothing is kept, queued here or retried here.

#include <cstdint>
#include <string>

#include "ads/ad_show_result.h"
#include "platform/component.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"

namespace economy {
// The currencies are the coins' own type (economy/currency_type.h), and the coins sit above this
// facade; the events need only its numbering: Coin 0, Gem 1, Direct 2.
enum class CurrencyType : int32_t;
}  // namespace economy

namespace online {

using ads::AdShowResult;

class EventCollector : public platform::Component, public platform::Singleton<EventCollector> {
 public:
  // What a resource event is for; its name is sent as the item type.
  enum class ResourceItem : int32_t {
    TryAgain = 0,
    Car = 1,
    Sticker = 2,
    Hood = 3,
    Spoiler = 4,
    CarColor = 5,
    Music = 6,
    Horn = 7,
    SpecialItem = 8,
    Driver = 9,
    StartGamePowerUp = 10,
    Reward = 11,
    Consumable = 12,
    SkipQuest = 13,
    TrafficPenalty = 14,
    LootBoxSlut = 15,
    LootBoxChest = 16,
    Purchase = 17,
  };


  void RequestForWatchAd(const std::string& companyName, const std::string& place, bool WithReward);
  void WatchedAd(const std::string& companyName, const std::string& place, bool WithReward, AdShowResult resul);
  void StartLevel(const std::string& levelName, const std::string& weather, const std::string& carName);
  void TryAgain(const std::string& typeOfTryAgain);
  void EndLevel(const std::string& exitType, int gameTime, int coin);
  void ReachCheckPoint(int episode, int checkpoint);
  void AddCurrency(economy::CurrencyType type, ResourceItem cuz, int value, const std::string& cuzItemID);
  void UseCurrency(economy::CurrencyType type, ResourceItem cuz, int value, const std::string& cuzItemID);

  void OnCreated() override;

  // The name sent for an item ("Reward"); the number in decimal for a value with no name.
  static std::string ItemName(ResourceItem item);

 private:
  void SendCurrency(bool spent, economy::CurrencyType type, ResourceItem cuz, int value, const std::string& cuzItemID);
};

}  // namespace online
