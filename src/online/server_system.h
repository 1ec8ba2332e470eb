#pragma once

// The game's connection to its backend. When it is created it checks that the services answer,
// starts analytics (which fetches the remote configuration), finds the title id, logs this
// device in (creating its account), then publishes the price factor, the seasonal gift switches
// and the player's backend id. Nothing needs it: offline, the factor is 1, the gift list is
// empty and the device clock stands in for server time.
//
// A Connect made while an attempt is in flight joins that attempt: its callbacks are kept with
// the attempt's own and each caller hears the attempt's outcome once, in the order they asked
// (the connection page started while the game's own attempt runs learns how it ended). A run
// without services (--offline) never connects: it is Offline from the start and every Connect
// hears NoInternet at once.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "online/server_time.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/routine.h"
#include "platform/signal.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"

namespace online {

class ServerSystem : public platform::Component, public platform::Singleton<ServerSystem> {
 public:
  enum class State : int32_t { Offline = 0, Connecting = 1, Online = 2 };
  enum class Error : int32_t { NoInternet = 0, FailedToConnect = 1 };

  // The save's bare key of the backend title id, empty until first found.
  static constexpr const char* kTitleIdKey = "BackendTitleID";
  // How long the first connected start waits for the remote configuration before it reads the
  // title id from it.
  static constexpr double kRemoteConfigWait = 4.0;

  State CurrentState = State::Offline;
  platform::ComponentRef<ServerTime> MyServerTime;
  std::string BackUpTitleID;
  std::string BackendPlayerID;
  platform::Signal<> OnConnectEvent;
  platform::Signal<> OnGiftEvent;
  bool GiftUpdated = false;
  std::vector<std::string> Gifts;
  float discountPrice = 1;
  platform::Signal<float> OnDiscountPrice;
  // The callers waiting for the attempt in flight, the one that started it first.
  struct PendingConnect {
    std::function<void()> onSucces;
    std::function<void(Error)> onError;
  };
  std::vector<PendingConnect> connect_pending;

  void Connect(std::function<void()> onSucces, std::function<void(Error)> onError);
  float GetDiscount() const { return discountPrice; }
  void GetRemoteConfig();
  void ConnectToTimeService();
  platform::Routine CheckInternetConnection(std::function<void(bool)> syncResult);
  // Offers an update when the remote configuration asks for one (the connection page calls it
  // on its way to the menu).
  void CheckForUpdate();

  // The backend title id this run logged in with (what the options page shows beside the
  // player's id); empty before the first log-in.
  std::string TitleId() const;

  // Readers of the title data, apart so they can be fed anything.
  // "DiscountPrice": a decimal number with "." (spaces around allowed) greater than 0 and at
  // most 1; nothing for anything else, which leaves the factor as it was.
  static std::optional<float> ReadDiscount(const std::string& text);
  // The names of the gifts switched on, in the published order.
  static std::vector<std::string> ReadGifts(const std::map<std::string, std::string>& titleData);

  void OnCreated() override;

  static void Describe(platform::TypeBuilder<ServerSystem>& t) {
    t.Field("MyServerTime", &ServerSystem::MyServerTime);
    t.Field("BackUpTitleID", &ServerSystem::BackUpTitleID);
    t.Operation("CheckForUpdate", &ServerSystem::CheckForUpdate);
  }

 private:
  void LogIn();
  void RequestDiscount();
  void RequestGifts();
  void Finish(std::optional<Error> error);
  std::string StoredTitleId() const;

  std::string _updateOffered = "none";  // "optional" or "forced" once offered
};

const char* StateName(ServerSystem::State state);

}  // namespace online
