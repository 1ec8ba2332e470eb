/*
 * Brings the game online and then asks the backend for its title data: the discount, the gift
 * switches and, separately, the server time. Connect checks the internet, finds a title id in the
 * settings or the remote configuration, and logs in; callers that arrive meanwhile queue in
 * connect_pending, and Finish answers them all with the one outcome. CurrentState steers this path
 * and must be Online before the success callbacks run, because RequestGifts refuses to work
 * otherwise. Replies come later through callbacks, which for the backend first check that the
 * component is still alive. CheckForUpdate is separate from the connection and shows the update
 * messages.
 */
#include "online/server_system.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/main_manager.h"
#include "online/server_update.h"
#include "platform/analytics/analytics_hub.h"
#include "platform/log.h"
#include "platform/services/game_backend.h"
#include "platform/services/services.h"
#include "platform/settings/settings_store.h"
#include "platform/system/device.h"
#include "platform/system/open_address.h"
#include "platform/system/quit.h"
#include "platform/world.h"
#include "ui/message_box.h"

namespace online {

KUCHEH_COMPONENT(ServerSystem);

namespace {

// Ready for display, as the message box shows them.
// "یک بروزرسانی ضروری برای بازی موجود است." / "لطفا برای استفاده از بازی آن را بروزرسانی کنید."
constexpr const char* kForcedLine1 = ".ﺖﺳﺍ ﺩﻮﺟﻮﻣ ﯼﺯﺎﺑ ﯼﺍﺮﺑ ﯼﺭﻭﺮﺿ ﯽﻧﺎﺳﺭﺯﻭﺮﺑ ﮏﯾ";
constexpr const char* kForcedLine2 = ".ﺪﯿﻨﮐ ﯽﻧﺎﺳﺭﺯﻭﺮﺑ ﺍﺭ ﻥﺁ ﯼﺯﺎﺑ ﺯﺍ ﻩﺩﺎﻔﺘﺳﺍ ﯼﺍﺮﺑ ﺎﻔﻄﻟ";
// "یک بروزرسانی جدید برای بازی موجود است." / "برای تجربه بهتر پیشنهاد میکنیم که بازی را بروزرسانی کنید."
constexpr const char* kOptionalLine1 = ".ﺖﺳﺍ ﺩﻮﺟﻮﻣ ﯼﺯﺎﺑ ﯼﺍﺮﺑ ﺪﯾﺪﺟ ﯽﻧﺎﺳﺭﺯﻭﺮﺑ ﮏﯾ";
constexpr const char* kOptionalLine2 = ".ﺪﯿﻨﮐ ﯽﻧﺎﺳﺭﺯﻭﺮﺑ ﺍﺭ ﯼﺯﺎﺑ ﻪﮐ ﻢﯿﻨﮑﯿﻣ ﺩﺎﻬﻨﺸﯿﭘ ﺮﺘﻬﺑ ﻪﺑﺮﺠﺗ ﯼﺍﺮﺑ";

// Once a first character is found, the search for the last one cannot fail. For " 0.5\n" the two
// are at 1 and 3, which gives a length of 3.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string AsciiLower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// May give null, so callers test the result before using it.
platform::analytics::AnalyticsService* Analytics(platform::World& world) { return platform::analytics::AnalyticsHub::Of(world); }

}  // namespace

const char* StateName(ServerSystem::State state) {
  switch (state) {
    case ServerSystem::State::Offline: return "Offline";
    case ServerSystem::State::Connecting: return "Connecting";
    case ServerSystem::State::Online: return "Online";
  }
  // Reached just for a value outside the enum.
  return "Offline";
}

void ServerSystem::OnCreated() {
  Claim();
  // The probes capture this and read the members when asked, so they report the current values and
  // not those at creation.
  Probe("server.state", [this] { return platform::Json(StateName(CurrentState)); });
  Probe("server.discount", [this] { return platform::Json(discountPrice); });
  Probe("server.playerId", [this] { return platform::Json(BackendPlayerID); });
  Probe("server.gifts", [this] {
    platform::Json list = platform::Json::MakeArray();
    for (const auto& gift : Gifts) list.Push(gift);
    return list;
  });
  Probe("update.offered", [this] { return platform::Json(_updateOffered); });
  Connect(
      [this] {
        OnConnectEvent.Raise();
        RequestGifts();
        ConnectToTimeService();
      },
      [](Error error) {
        platform::Log(std::string("ServerSystem: not connected: ") + (error == Error::NoInternet ? "NoInternet" : "FailedToConnect"));
      });
}

std::string ServerSystem::StoredTitleId() const {
  auto* settings = world().settings();
  return settings ? settings->GetString(kTitleIdKey, "") : "";
}

// An attempt under way takes the caller into its queue, an existing connection answers before
// returning, and otherwise a new attempt begins. A callback can therefore run inside this call.
void ServerSystem::Connect(std::function<void()> onSucces, std::function<void(Error)> onError) {
  if (CurrentState == State::Connecting) {
    connect_pending.push_back({std::move(onSucces), std::move(onError)});
    return;
  }
  if (CurrentState == State::Online) {
    if (onSucces) onSucces();
    return;
  }
  // Queued before the offline check, because Finish reports only to callers in the queue.
  connect_pending.push_back({std::move(onSucces), std::move(onError)});
  // A run without services (--offline) has nothing to connect to: it is offline from the start
  // and says so at once, rather than showing a connection attempt that cannot succeed.
  if (auto* services = platform::services::Services::Of(world()); services && services->offline()) {
    Finish(Error::NoInternet);
    return;
  }
  // Set before the routine starts, so a second Connect during the wait joins this attempt and does
  // not start another.
  CurrentState = State::Connecting;
  StartRoutine(CheckInternetConnection([this](bool reachable) {
    if (!reachable) {
      Finish(Error::NoInternet);
      return;
    }
    if (auto* analytics = Analytics(world())) analytics->Initialise(world());
    // An id stored by an earlier start allows logging in at once; without one, the wait gives the
    // remote configuration time to arrive.
    if (!StoredTitleId().empty()) {
      LogIn();
    } else {
      // The first connected start: the remote configuration is on its way with the title id.
      After(kRemoteConfigWait, [this] { GetRemoteConfig(); });
    }
  }));
}

platform::Routine ServerSystem::CheckInternetConnection(std::function<void(bool)> syncResult) {
  co_await platform::Wait(1.0);
  auto* services = platform::services::Services::Of(world());
  // Stays false when there are no services, which the caller turns into NoInternet.
  bool reachable = false;
  if (services) {
    platform::World* w = &world();
    // Suspends the routine until CheckReachable calls done, so the callback's answer can be used
    // like a return value.
    reachable = co_await platform::WaitCallback<bool>([services, w](auto done) { services->CheckReachable(*w, done); });
  }
  syncResult(reachable);
}

void ServerSystem::GetRemoteConfig() {
  auto* analytics = Analytics(world());
  std::string titleId = analytics ? analytics->RemoteValue("CServer", "") : "";
  // An empty remote value, or no analytics at all, falls back to the built-in id.
  if (titleId.empty()) titleId = BackUpTitleID;
  // Must precede LogIn, which reads the id back from the settings. Later starts find it there and
  // skip the wait.
  if (auto* settings = world().settings()) settings->SetString(kTitleIdKey, titleId);
  LogIn();
}

void ServerSystem::LogIn() {
  auto& backend = platform::services::BackendOf(world());
  // The backend needs the title id before the log-in request is made.
  backend.SetTitleId(StoredTitleId());
  auto alive = Watch();
  backend.LoginWithCustomId(platform::system::DeviceUniqueIdentifier(world().settings()), true,
                            [this, alive](platform::services::LoginResult result) {
                              // Tested before anything else, because the reply may come after the
                              // component is gone and the rest uses its members.
                              if (alive.expired()) return;
                              if (!result.ok()) {
                                platform::Log("ServerSystem: log-in failed: " + result.error);
                                CurrentState = State::Offline;
                                Finish(Error::FailedToConnect);
                                return;
                              }
                              BackendPlayerID = result.playerId;
                              // Set before Finish, whose callbacks test it: the one from OnCreated
                              // calls RequestGifts, which returns at once unless the state is
                              // Online.
                              CurrentState = State::Online;
                              RequestDiscount();
                              Finish(std::nullopt);
                            });
}

void ServerSystem::Finish(std::optional<Error> error) {
  // The state changes before the callbacks run, so one that calls Connect again starts a new
  // attempt and is not queued on the finished one.
  if (error) CurrentState = State::Offline;
  // Taken out first: a callback may start the next attempt.
  auto waiting = std::move(connect_pending);
  // A moved-from vector has no guaranteed content; clearing it makes sure that callers added
  // during the loop start a fresh queue.
  connect_pending.clear();
  for (auto& caller : waiting) {
    if (error) {
      if (caller.onError) caller.onError(*error);
    } else if (caller.onSucces) {
      caller.onSucces();
    }
  }
}

// Accepts plain numbers above 0 and up to 1, with surrounding blanks: " 0.8 " gives 0.8 and "1"
// gives 1.
std::optional<float> ServerSystem::ReadDiscount(const std::string& text) {
  const std::string number = Trimmed(text);
  float value = 0;
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  // The end test demands that the whole text was read: "0.8x" parses as 0.8 but stops before the x
  // and is refused. from_chars also takes no leading plus sign, so "+0.8" fails.
  if (number.empty() || ec != std::errc() || end != number.data() + number.size()) return std::nullopt;
  // A factor of 0 or less would give everything away, above 1 is no discount: both are taken
  // as a mistake in the title data.
  if (!std::isfinite(value) || value <= 0 || value > 1) return std::nullopt;
  return value;
}

std::vector<std::string> ServerSystem::ReadGifts(const std::map<std::string, std::string>& titleData) {
  std::vector<std::string> gifts;
  // A switch is on when its value contains a 1 anywhere, so "1" and "10" both count. The result
  // follows the order of these lists, not that of the map.
  for (const char* key : {"DerbyGift", "RamadanEvent", "EidyOffer", "Nowruz", "GiftPhone"}) {
    if (auto it = titleData.find(key); it != titleData.end() && it->second.find('1') != std::string::npos) gifts.push_back(key);
  }
  for (const char* key : {"WantedPoster", "WantedShow"}) {
    auto it = titleData.find(key);
    if (it == titleData.end()) continue;
    // Takes the first of 1, 2 or 3 found in the value; a value with none of them, such as "0",
    // adds nothing.
    const size_t at = it->second.find_first_of("123");
    // The value counts from 1 and the name from 0: "2" under WantedPoster gives '2' - '1' = 1 and
    // adds "WantedPoster1".
    if (at != std::string::npos) gifts.push_back(std::string(key) + std::to_string(it->second[at] - '1'));
  }
  return gifts;
}

void ServerSystem::RequestDiscount() {
  // Back to full price before asking, so a factor from an earlier log-in does not linger while the
  // answer is awaited.
  discountPrice = 1;
  auto alive = Watch();
  platform::services::BackendOf(world()).GetTitleData({"DiscountPrice"}, [this, alive](platform::services::TitleDataResult answer) {
    if (alive.expired()) return;
    if (!answer.ok()) {
      platform::Log("ServerSystem: no discount: " + answer.error);
      discountPrice = 1;
      OnDiscountPrice.Raise(1.0f);
      return;
    }
    auto it = answer.data.find("DiscountPrice");
    // Without the key the factor stays at the 1 set above, and no signal is raised.
    if (it == answer.data.end()) return;
    if (auto factor = ReadDiscount(it->second)) {
      discountPrice = *factor;
      OnDiscountPrice.Raise(discountPrice);
    } else {
      platform::Log("ServerSystem: DiscountPrice \"" + it->second + "\" is not a price factor; prices stay");
    }
  });
}

void ServerSystem::RequestGifts() {
  if (CurrentState != State::Online) return;
  auto alive = Watch();
  // Passes no key names; ReadGifts picks the switches it knows out of whatever the answer holds.
  platform::services::BackendOf(world()).GetTitleData({}, [this, alive](platform::services::TitleDataResult answer) {
    if (alive.expired()) return;
    if (!answer.ok()) {
      platform::Log("ServerSystem: the gift switches were not read: " + answer.error);
      // A failed request leaves Gifts and GiftUpdated as they were and raises no event.
      return;
    }
    GiftUpdated = true;
    Gifts = ReadGifts(answer.data);
    // Raised after both fields are set, so listeners that read Gifts see the new list.
    OnGiftEvent.Raise();
  });
}

void ServerSystem::ConnectToTimeService() {
  // The time itself is not used here; a failure is logged and does not affect the connection.
  if (ServerTime* time = MyServerTime.Get()) time->GetTime([](DateTime) {}, [](const std::string& error) {
    platform::Log("ServerSystem: no server time: " + error);
  });
}

// Asks the backend, not the settings, so it gives the id in use there, which LogIn sets.
std::string ServerSystem::TitleId() const { return platform::services::BackendOf(world()).titleId(); }

void ServerSystem::CheckForUpdate() {
  ServerUpdate::CheckUpdates([this](bool haveUpdate, bool force) {
    if (!haveUpdate) return;
    auto* analytics = Analytics(world());
    std::string url = analytics ? analytics->RemoteValue("UpdateURL", "") : "";
    // Blank text and "none" in any case or padding, such as " None ", mean that no address is
    // configured, and the store's page is used instead.
    if (AsciiLower(Trimmed(url)).empty() || AsciiLower(Trimmed(url)) == "none") {
      core::MainManager* main = core::MainManager::Instance();
      // Without a MainManager instance the address comes from its static lookup for the target
      // store.
      url = main ? main->GetStoreURL() : core::MainManager::StoreURLFor(core::kTargetStore);
    }
    ui::MessageBox* box = ui::MessageBox::Instance();
    // Recorded before the message box is looked for, so the update.offered probe reports the offer
    // even when it cannot be shown.
    _updateOffered = force ? "forced" : "optional";
    if (!box) {
      platform::Log("ServerSystem: an update is offered but there is no message box to ask with");
      return;
    }
    if (force) {
      // The address is captured by value, because the button is pressed after this function's
      // locals are gone. The forced message has a single outcome: the page opens, then the game is
      // asked to quit.
      box->ShowMessage(kForcedLine1, kForcedLine2, [url] {
        platform::system::OpenAddress(url);
        platform::system::RequestQuit();
      });
    } else {
      box->AskMeessage(kOptionalLine1, kOptionalLine2, [url](bool yes) {
        // Declining does nothing, and the game keeps running either way.
        if (yes) platform::system::OpenAddress(url);
      });
    }
  });
}

}  // namespace online
