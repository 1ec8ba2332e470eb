// The services down, slow past the time limit, or answering garbage: the game takes the offline
// defaults and nothing waits for them.

#include <gtest/gtest.h>

#include "service_world.h"

#include "../unit/web/test_http_server.h"

namespace servicetest {
namespace {

using namespace std::chrono_literals;
using online::ServerSystem;

class Faults : public ServiceWorld {
 protected:
  // Connects against `base` and returns the errors the game's caller heard.
  std::vector<ServerSystem::Error> ConnectAgainst(const std::string& base, bool offline = false) {
    MakeWorld(base, offline);
    store->SetString(ServerSystem::kTitleIdKey, "KUCHEH");
    AddServerSystem();
    std::vector<ServerSystem::Error> errors;
    system->Connect(nullptr, [&](ServerSystem::Error e) { errors.push_back(e); });
    EXPECT_TRUE(RunUntil([&] { return system->CurrentState == ServerSystem::State::Offline; }, 3));
    return errors;
  }
  void ExpectOfflineDefaults() {
    EXPECT_FLOAT_EQ(system->GetDiscount(), 1.0f);
    EXPECT_TRUE(system->Gifts.empty());
    EXPECT_FALSE(system->GiftUpdated);
    EXPECT_EQ(world->states().Read("server.state"), platform::Json("Offline"));
    std::optional<online::DateTime> got;
    time->GetTime([&](online::DateTime t) { got = t; }, nullptr);
    ASSERT_TRUE(got);
    EXPECT_EQ(online::ServerTime::Format(*got), online::ServerTime::Format(time->DeviceLocalNow()));
  }
};

TEST_F(Faults, ServerDownOrOfflineGivesNoInternetAndTheOfflineDefaults) {
  EXPECT_EQ(ConnectAgainst(webtest::RefusingAddress()), std::vector{ServerSystem::Error::NoInternet});
  ExpectOfflineDefaults();
  world.reset();
  EXPECT_EQ(ConnectAgainst("", true), std::vector{ServerSystem::Error::NoInternet});
  ExpectOfflineDefaults();
}

TEST_F(Faults, GarbageAnswersFailTheLogIn) {
  webtest::TestHttpServer garbage([](const std::string&) { return webtest::Answer(200, "OK", "\x01\xffnot json"); });
  EXPECT_EQ(ConnectAgainst(garbage.url()), std::vector{ServerSystem::Error::FailedToConnect});
  ExpectOfflineDefaults();
}

TEST_F(Faults, AServerSlowerThanTheTimeLimitIsNotReachable) {
  webtest::TestHttpServer slow([](const std::string&) {
    webtest::Reply r = webtest::Answer(200, "OK", "kucheh-server");
    r.delay = platform::services::Services::kTimeLimit + 3s;
    return r;
  });
  // The frames wait for the answer as a headless run does: the limit cuts the wait short.
  EXPECT_EQ(ConnectAgainst(slow.url()), std::vector{ServerSystem::Error::NoInternet});
  ExpectOfflineDefaults();
}

TEST_F(Faults, FramesNeverWaitForASilentServerAndTheWorldEndsAtOnce) {
  webtest::TestHttpServer silent([](const std::string&) { return webtest::Silent(); });
  MakeWorld(silent.url());
  AddServerSystem();
  // As the window runs: frames without waiting for the network. The check is sent after a second.
  for (int i = 0; i < 40; ++i) {
    const auto start = std::chrono::steady_clock::now();
    world->RunFrame(kFrame);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 100ms) << "frame " << i;
  }
  ASSERT_EQ(platform::web::WebRequests::Of(*world)->inFlight(), 1u);
  EXPECT_EQ(system->CurrentState, ServerSystem::State::Connecting);
  // Quitting: the run ends within 100 ms although the request is still held open.
  const auto start = std::chrono::steady_clock::now();
  world.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 100ms);
}

}  // namespace
}  // namespace servicetest
