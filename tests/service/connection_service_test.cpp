// The backend connection against kucheh-server: log-in, title id, discount and gift switches.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "economy/coin_system.h"
#include "platform/ui/text.h"
#include "service_world.h"

#include "../unit/web/test_http_server.h"

namespace servicetest {
namespace {

using online::ServerSystem;
using ::testing::ElementsAre;

// Only the titles and the server are ready after construction. Each test makes its own world, so
// it can prepare the store or the remote config before the ServerSystem is added.
class Connection : public ServiceWorld {
 protected:
  Connection() {
    // Both titles have empty title data, so only the stored id shows which of them a log-in used.
    WriteTitle("REMOTE", R"({"titleData": {}})");
    WriteTitle("BACKUP", R"({"titleData": {}})");
    StartServer();
  }
  // A new run of the game on the same save and server.
  void Restart() {
    // The world alone is dropped. The save stays as it is, which is how a title id stored by the
    // earlier run reaches the next one.
    world.reset();
    MakeWorld();
    AddServerSystem();
  }
  // An empty string means that no title id has been stored yet.
  std::string StoredTitleId() const { return store->GetString(ServerSystem::kTitleIdKey, ""); }
};

TEST_F(Connection, FirstConnectedStartLogsInFourSecondsAfterTheCheckWithTheRemoteTitleIdOrTheBackUp) {
  for (const auto& [remote, expected] : {std::pair{"REMOTE", "REMOTE"}, std::pair{"", "BACKUP"}}) {
    SCOPED_TRACE(std::string("CServer \"") + remote + "\"");
    // Both rounds must begin without a stored title id. Otherwise the second would log in at once
    // with the first round's REMOTE and never reach the back-up. World and store are released
    // before the database file under them is removed.
    world.reset();
    store.reset();
    std::filesystem::remove(folder / "save.db");
    std::filesystem::remove(folder / "remote_config.json");
    WriteRemoteConfig(std::string(R"({"CServer": ")") + remote + "\"}");
    MakeWorld();
    AddServerSystem();
    EXPECT_EQ(system->CurrentState, ServerSystem::State::Connecting);
    // The check takes one second; the title id is read four seconds after it.
    ASSERT_FALSE(RunUntil([&] { return Online(); }, 4.9));
    // One second for the check plus four of waiting makes five, so at 4.9 nothing may be stored
    // yet. The 1.5 seconds that follow reach 6.4 and leave room for the requests.
    EXPECT_EQ(system->CurrentState, ServerSystem::State::Connecting);
    EXPECT_EQ(StoredTitleId(), "");
    ASSERT_TRUE(RunUntil([&] { return Online(); }, 1.5));
    EXPECT_EQ(StoredTitleId(), expected);
    EXPECT_FALSE(system->BackendPlayerID.empty());
  }
}

TEST_F(Connection, LaterStartsLogInAtOnceWithTheStoredTitleIdAndTheSameAccount) {
  MakeWorld();
  AddServerSystem();
  ASSERT_TRUE(RunUntil([&] { return Online(); }, 8));
  const std::string player = system->BackendPlayerID;
  ASSERT_EQ(StoredTitleId(), "KUCHEH");

  // The config now names another title that does exist on the server, so a restart that preferred
  // it would log in with REMOTE and be noticed.
  WriteRemoteConfig(R"({"CServer": "REMOTE"})");
  Restart();
  // A first start needs at least five seconds. Being online within 1.5 shows that a stored title
  // id skips the four-second wait.
  ASSERT_TRUE(RunUntil([&] { return Online(); }, 1.5));
  EXPECT_EQ(StoredTitleId(), "KUCHEH");
  EXPECT_EQ(system->BackendPlayerID, player);
  EXPECT_EQ(system->TitleId(), "KUCHEH");
}

TEST_F(Connection, TheDiscountIsPublishedOnlyWhenTheTitleDataHoldsAPriceFactor) {
  // `raised` lists the values the event must carry, in order, and `factor` is what GetDiscount
  // returns afterwards, where 1 is the full price.
  struct Case {
    const char* titleData;
    std::vector<float> raised;
    float factor;
  };
  // Spaces around the number are accepted. A comma as decimal sign, zero, a negative number and
  // "nan" count as no discount: the event stays silent and the factor stays 1.
  const Case cases[] = {
      {R"({"DiscountPrice": "0.75"})", {0.75f}, 0.75f},
      {R"({"DiscountPrice": " 0.5 "})", {0.5f}, 0.5f},
      {R"({})", {}, 1.0f},
      {R"({"DiscountPrice": "0,75"})", {}, 1.0f},
      {R"({"DiscountPrice": "0"})", {}, 1.0f},
      {R"({"DiscountPrice": "-2"})", {}, 1.0f},
      {R"({"DiscountPrice": "nan"})", {}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.titleData);
    // The server is already running, so each round relies on it picking up the rewritten title
    // file at the next log-in.
    WriteTitle("KUCHEH", std::string(R"({"titleData": )") + c.titleData + "}");
    world.reset();
    MakeWorld();
    // With the id stored before the system is added, this is a later start, which fits into the
    // three seconds allowed below.
    store->SetString(ServerSystem::kTitleIdKey, "KUCHEH");
    AddServerSystem();
    std::vector<float> raised;
    // Connected before the first frame, so a factor published during the log-in cannot be missed.
    system->OnDiscountPrice.Connect([&](float factor) { raised.push_back(factor); });
    ASSERT_TRUE(RunUntil([&] { return Online(); }, 3));
    // Further frames give a second, unwanted event the chance to show up in `raised`, which is
    // compared as a whole.
    Frames(3);
    EXPECT_EQ(raised, c.raised);
    EXPECT_FLOAT_EQ(system->GetDiscount(), c.factor);
    EXPECT_EQ(world->states().Read("server.discount"), platform::Json(c.factor));
  }
}

TEST_F(Connection, ADiscountOfAQuarterReachesTheCoinBoard) {
  WriteTitle("KUCHEH", R"({"titleData": {"DiscountPrice": "0.75"}})");
  MakeWorld();
  store->SetString(ServerSystem::kTitleIdKey, "KUCHEH");
  AddServerSystem();
  platform::Object* coins = world->CreateObject("Coins");
  platform::Object* board = world->CreateObject("DiscountBoard", coins);
  auto* label = board->AddComponent<platform::Text>();
  auto* coinSystem = coins->AddComponent<economy::CoinSystem>();
  // The references are set by hand before the first frame, since no scene is loaded to fill them.
  coinSystem->DiscountBoard = platform::ObjectRef(board);
  coinSystem->DiscountBoardText = platform::ComponentRef<platform::Text>(label);
  Frame();
  EXPECT_FALSE(board->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return Online(); }, 3));
  Frames(3);
  EXPECT_TRUE(board->activeSelf());
  // The board shows the reduction, not the factor: 1 - 0.75 = 0.25, so 25 percent. Only the digits
  // are checked, which leaves the wording free.
  EXPECT_NE(label->GetText().find("25"), std::string::npos) << label->GetText();
}

TEST_F(Connection, TheGiftSwitchesAreReadAfterTheGamesOwnConnection) {
  // "10" switches RamadanEvent on because it contains a 1, while the two "0" values add nothing.
  WriteTitle("KUCHEH", R"({"titleData": {"DerbyGift": "0", "RamadanEvent": "10", "EidyOffer": "1", "Nowruz": "1",
                                          "WantedPoster": "2", "WantedShow": "0"}})");
  MakeWorld();
  store->SetString(ServerSystem::kTitleIdKey, "KUCHEH");
  AddServerSystem();
  int giftEvents = 0, connectEvents = 0;
  system->OnGiftEvent.Connect([&] { ++giftEvents; });
  system->OnConnectEvent.Connect([&] { ++connectEvents; });
  // Waits for GiftUpdated instead of Online, because the gifts are read after the connection
  // itself is up.
  ASSERT_TRUE(RunUntil([&] { return system->GiftUpdated; }, 3));
  EXPECT_THAT(system->Gifts, ElementsAre("RamadanEvent", "EidyOffer", "Nowruz", "WantedPoster1"));
  EXPECT_EQ(giftEvents, 1);
  EXPECT_EQ(connectEvents, 1);
}

TEST(GiftSwitches, AreSubstringTestsInTheirPublishedOrder) {
  struct Case {
    std::map<std::string, std::string> data;
    std::vector<std::string> gifts;
  };
  // The number in a Wanted name is one less than the digit found: 2 gives WantedPoster1. In "31"
  // the 3 wins over the 1 and gives WantedPoster2 alone. The case with four switches shows that
  // the order is fixed: the sorted map would put EidyOffer before RamadanEvent.
  const Case cases[] = {
      {{{"Nowruz", "1"}}, {"Nowruz"}},
      {{{"Nowruz", "0"}, {"DerbyGift", "x1x"}}, {"DerbyGift"}},
      {{{"WantedPoster", "2"}}, {"WantedPoster1"}},
      {{{"WantedPoster", "0"}}, {}},
      {{{"WantedPoster", "31"}, {"WantedShow", "a1"}}, {"WantedPoster2", "WantedShow0"}},
      {{{"Nowruz", "1"}, {"EidyOffer", "1"}, {"RamadanEvent", "1"}, {"DerbyGift", "1"}},
       {"DerbyGift", "RamadanEvent", "EidyOffer", "Nowruz"}},
      {{}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ServerSystem::ReadGifts(c.data), c.gifts);
}

TEST_F(Connection, AConnectWhileOneIsInFlightLearnsItsOutcomeOnce) {
  MakeWorld();
  store->SetString(ServerSystem::kTitleIdKey, "KUCHEH");
  AddServerSystem();
  int joined = 0, failed = 0;
  // No frame has run since the system was added, so its own connection is still under way and this
  // call joins it.
  system->Connect([&] { ++joined; }, [&](ServerSystem::Error) { ++failed; });
  ASSERT_TRUE(RunUntil([&] { return Online(); }, 3));
  Frames(2);
  EXPECT_EQ(joined, 1);
  EXPECT_EQ(failed, 0);

  // Online: answered at once, without a request.
  int atOnce = 0;
  system->Connect([&] { ++atOnce; }, nullptr);
  // Checked without running a frame, so the callback must have run inside Connect.
  EXPECT_EQ(atOnce, 1);
  EXPECT_EQ(platform::web::WebRequests::Of(*world)->inFlight(), 0u);
}

TEST_F(Connection, AnUnknownTitleFailsToConnectAndAnswersEveryCaller) {
  MakeWorld();
  // No title of this name has been written, so the server is reachable but the log-in is refused.
  // That is why FailedToConnect is expected and not NoInternet.
  store->SetString(ServerSystem::kTitleIdKey, "NOSUCH");
  AddServerSystem();
  std::vector<ServerSystem::Error> errors;
  system->Connect(nullptr, [&](ServerSystem::Error e) { errors.push_back(e); });
  ASSERT_TRUE(RunUntil([&] { return system->CurrentState == ServerSystem::State::Offline; }, 3));
  EXPECT_EQ(errors, std::vector<ServerSystem::Error>{ServerSystem::Error::FailedToConnect});
  EXPECT_FLOAT_EQ(system->GetDiscount(), 1.0f);
  EXPECT_TRUE(system->Gifts.empty());
  // A later Connect starts a new attempt.
  store->SetString(ServerSystem::kTitleIdKey, "KUCHEH");
  bool connected = false;
  // The new attempt reads the title id from the store again, so replacing it is enough to recover.
  system->Connect([&] { connected = true; }, nullptr);
  EXPECT_TRUE(RunUntil([&] { return connected && Online(); }, 3));
}

// A service without an address (no base address, none of its own) is offline as a whole
// offline world is: its request fails at once with "offline" and reaches no network, while a
// service with an address of its own is asked.
TEST_F(ServiceWorld, AServiceWithoutAnAddressIsOfflineAndOneWithItsOwnIsAsked) {
  webtest::TestHttpServer time([](const std::string&) { return webtest::Answer(200, "OK", "1766540000000"); });
  // No base address and yet not offline: only "time" has somewhere to go.
  MakeWorld("", false, {{"time", time.url()}});
  auto* services = platform::services::Services::Of(*world);
  std::map<std::string, platform::web::Response> answers;
  for (const std::string service : {"backend", "time"}) {
    // The callback copies `service`, because the loop variable is gone by the time an answer
    // arrives.
    services->Send(*world, service, platform::web::Get(services->Url(service, "/_webservices/currenttime.php")),
                   [&answers, service](platform::web::Response r) { answers[service] = std::move(r); });
  }
  ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }, 3));
  EXPECT_EQ(answers["backend"].error, platform::services::kOfflineError);
  EXPECT_TRUE(answers["time"].ok()) << answers["time"].error;
  EXPECT_EQ(answers["time"].body, "1766540000000");
  // Exactly one request shows that the backend's was not sent to the time server instead.
  EXPECT_EQ(time.requests().size(), 1u);
}

}  // namespace
}  // namespace servicetest
