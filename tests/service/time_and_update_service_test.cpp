// Server time (the time service, the getUTC fallback, the hour's cache) and the update check.

#include <gtest/gtest.h>

#include "core/user_data.h"
#include "online/server_update.h"
#include "service_world.h"

#include "../unit/web/test_http_server.h"

namespace servicetest {
namespace {

using namespace std::chrono_literals;
using online::DateTime;
using online::ServerSystem;
using online::ServerTime;
using online::ServerUpdate;

// Checks the time a connected world reports and the updates it offers. ConnectWith builds the
// world and runs frames until it is online; Ask then makes one request and runs frames until a
// callback answers. Both clocks are fixture fields that move only when a test moves them, so
// expected times can be exact. The update tests reuse the connection and rebuild the world for
// each configuration, while the save in the test's folder carries over.
class TimeService : public ServiceWorld {
 protected:
  TimeService() { StartServer(); }
  void ConnectWith(std::map<std::string, std::string> overrides = {}) {
    MakeWorld("", false, std::move(overrides));
    // Must come before AddServerSystem, which starts connecting as soon as the component is added.
    store->SetString(ServerSystem::kTitleIdKey, "KUCHEH");
    AddServerSystem();
    ASSERT_TRUE(RunUntil([&] { return Online(); }, 3));
  }
  // One GetTime: the time it gave, or the error.
  std::pair<std::optional<DateTime>, std::string> Ask() {
    // The callbacks write to these locals by reference, value first and flag second. If neither
    // comes within 3 seconds of game time (90 frames), both halves of the result stay empty.
    std::optional<DateTime> got;
    std::string error;
    bool answered = false;
    time->GetTime([&](DateTime t) { got = t, answered = true; }, [&](std::string e) { error = e, answered = true; });
    RunUntil([&] { return answered; }, 3);
    return {got, error};
  }
  static std::string Text(const std::optional<DateTime>& t) { return t ? ServerTime::Format(*t) : "none"; }
};

TEST_F(TimeService, AnswersInIranStandardTime) {
  // At the epoch, only the 3:30 offset from UTC is left to see in the answer.
  serverClock = 0;
  ConnectWith();
  EXPECT_EQ(Text(Ask().first), "1970-01-01 03:30:00");
  EXPECT_EQ(world->states().Read("time.now"), platform::Json("1970-01-01 03:30:00"));
}

TEST_F(TimeService, FallsBackToTheCloudFunctionWhenTheTimeServiceIsDownOrSaysGarbage) {
  webtest::TestHttpServer garbage([](const std::string&) { return webtest::Answer(200, "OK", "<html>time</html>"); });
  // One address refuses the connection and the other answers 200 with a body that is no time, so a
  // successful status alone must not be accepted.
  for (const std::string& timeService : {webtest::RefusingAddress(), garbage.url()}) {
    SCOPED_TRACE(timeService);
    // The old world holds a plain pointer to the store that MakeWorld replaces, so it has to go
    // first.
    world.reset();
    serverClock = 1766540000000;
    ConnectWith({{"time", timeService}});
    EXPECT_EQ(Text(Ask().first), "2025-12-24 05:03:20");
  }
}

TEST_F(TimeService, WhenBothFailTheErrorSaysWhyAndTheCacheStays) {
  ConnectWith({{"time", webtest::RefusingAddress()}});
  // The connection warms the cache itself (the time service refused, the cloud function
  // answering): that settles first, or its answer could land after the server stopped. An
  // hour later the cached time is stale and the next one must be fetched.
  Frames(5);
  deviceClock += 61min;
  const platform::Json before = world->states().Read("time.now");
  EXPECT_NE(before, platform::Json(""));
  server->Stop();
  auto [got, error] = Ask();
  EXPECT_FALSE(got);
  EXPECT_NE(error.find("Couldn't connect"), std::string::npos) << error;
  EXPECT_EQ(world->states().Read("time.now"), before);
}

TEST_F(TimeService, KeepsTheTimeForAnHour) {
  ConnectWith();
  const auto first = Ask().first;
  ASSERT_TRUE(first);
  // The server's clock jumps; ten minutes later on the device the cache still answers.
  serverClock += 5 * 3600 * 1000;
  deviceClock += 10min;
  // The cached time advances with the device clock: ten minutes past the first answer, although
  // the server is five hours ahead.
  EXPECT_EQ(Text(Ask().first), Text(*first + 10min));
  // 10 + 51 = 61 minutes since the first answer, so the cache has expired. The new answer is
  // exactly five hours on, because the server's clock did not move with the device's.
  deviceClock += 51min;
  EXPECT_EQ(Text(Ask().first), Text(*first + 5h));
}

TEST_F(TimeService, OfflineTheDeviceClockStandsIn) {
  MakeWorld("", true);
  AddServerSystem();
  const auto got = Ask().first;
  // The device clock stands still during the test, so reading it a second time gives the same
  // text.
  EXPECT_EQ(Text(got), Text(time->DeviceLocalNow()));
}

TEST(VersionOrder, ComparesPartByPartWithMissingPartsAsZeroAndUnreadableAsNeverHigher) {
  struct Case {
    const char* current;
    const char* server;
    bool higher;
  };
  // Parts compare as numbers, not text: 1.10 is above 1.9. An unreadable version on either side
  // gives false, and so does a number too long for 64 bits.
  const Case cases[] = {
      {"1.2.0", "1.1.5", false}, {"1.2.0", "1.3.0", true},  {"1.2.0", "1.2.0", false}, {"1.2", "1.2.1", true},
      {"1.2.1", "1.2", false},   {"1.2", "1.2.0", false},  {"1.10", "1.9", false},    {"1.9", "1.10", true},
      {"1.2.0", "", false},      {"1.2.0", "1.x", false},  {"1.2.0", "2..0", false},  {"1.2.0", "-2", false},
      {"1.2.0", " 2", false},    {"1.2.0", "99999999999999999999", false},          {"beta", "2.0", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ServerUpdate::NewIsHigher(c.current, c.server), c.higher) << c.current << " vs " << c.server;
  }
}

class UpdateCheck : public TimeService {
 protected:
  // The update check of one start with this remote configuration: (haveUpdate, force).
  std::pair<bool, bool> CheckWith(const std::string& remoteConfig) {
    // This writes the file the server hands out, not the cached copy beside the save, and does so
    // before the new world connects.
    WriteRemoteConfig(remoteConfig);
    world.reset();
    ConnectWith();
    // Only a callback made before CheckForUpdate returns counts, since no frame runs afterwards.
    // No callback at all reads as (false, false).
    std::pair<bool, bool> outcome{false, false};
    ServerUpdate::CheckUpdates([&](bool have, bool force) { outcome = {have, force}; });
    system->CheckForUpdate();
    return outcome;
  }
};

TEST_F(UpdateCheck, OffersTheOptionalUpdateOnlyWhileAForcedVersionIsPublished) {
  // The game is 0.1.0.
  EXPECT_EQ(CheckWith(R"({"AvailableUV": "0.2.0"})"), std::pair(false, false));
  EXPECT_EQ(world->states().Read("update.offered"), platform::Json("none"));
  // 0.0.1 is below 0.1.0 and forces nothing, but its presence lets the available 0.2.0 be offered.
  EXPECT_EQ(CheckWith(R"({"ForceUV": "0.0.1", "AvailableUV": "0.2.0"})"), std::pair(true, false));
  EXPECT_EQ(world->states().Read("update.offered"), platform::Json("optional"));
  EXPECT_EQ(CheckWith(R"({"ForceUV": "0.0.1", "AvailableUV": "0.1"})"), std::pair(false, false));
  EXPECT_EQ(CheckWith(R"({"ForceUV": "0.0.1"})"), std::pair(false, false));
}

TEST_F(UpdateCheck, AForcedUpdateStaysForcedWhenTheConfigurationNoLongerSaysSo) {
  EXPECT_EQ(CheckWith(R"({"ForceUV": "0.2"})"), std::pair(true, true));
  EXPECT_EQ(world->states().Read("update.offered"), platform::Json("forced"));
  EXPECT_EQ(core::UserData::GetString(ServerUpdate::kLastForceKey, ""), "0.2");
  // The configuration cache is gone and the service says nothing of versions.
  std::filesystem::remove(folder / "remote_config.json");
  // The new world opens the same save, where 0.2 was remembered, and that alone keeps the update
  // forced.
  EXPECT_EQ(CheckWith(R"({})"), std::pair(true, true));
  // A lower forced version replaces it.
  EXPECT_EQ(CheckWith(R"({"ForceUV": "0.0.9"})"), std::pair(false, false));
}

}  // namespace
}  // namespace servicetest
