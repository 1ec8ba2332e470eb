// kucheh-server under what costs an attacker nothing: many idle connections, heads sent a line
// at a time, a second server on its port, an analytics batch far too large, and one player
// dialling a gift code over and over, all at once. No timing is asserted: each test waits for
// what it needs with a generous limit and then checks what was answered and what was kept.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/service_paths.h"
#include "platform/web/web_client.h"
#include "raw_http.h"
#include "service_world.h"

namespace servicetest {
namespace {

using namespace std::chrono_literals;
namespace paths = platform::services;

// Waits for `done` at most `limit`, looking every few milliseconds; whether it came.
bool WaitFor(const std::function<bool()>& done, std::chrono::seconds limit = 60s) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

bool Pinged(int port) {
  const std::string answer = rawhttp::Exchange(port, rawhttp::Get(paths::kPingPath));
  return rawhttp::StatusOf(answer) == 200 && rawhttp::BodyOf(answer) == "kucheh-server";
}

class ServerFaults : public ServiceWorld {
 protected:
  void SetUp() override {
    // Room for the connections these tests hold, where the system allows it.
    if (!rawhttp::MayOpen(4096)) GTEST_SKIP() << "this process may not open 4096 files";
    StartServer();
  }
  int port() const { return server->port(); }
};

TEST_F(ServerFaults, HoldsIdleAndSlowHeadedConnectionsWhileEveryPingIsAnswered) {
  // 500 that never send a byte, from ten client addresses; 50 whose heads come a line at a time
  // and never end, from another.
  std::vector<int> idle;
  for (int i = 0; i < 500; ++i) {
    const std::string source = "127.0.0." + std::to_string(2 + i / 50);
    const int fd = rawhttp::Dial(port(), source.c_str());
    ASSERT_GE(fd, 0) << "connection " << i;
    idle.push_back(fd);
  }
  std::vector<int> slow;
  for (int i = 0; i < 50; ++i) {
    const int fd = rawhttp::Dial(port(), "127.0.0.20");
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(rawhttp::SendAll(fd, "GET /ping HTTP/1.1\r\n"));
    slow.push_back(fd);
  }
  std::atomic<bool> stop{false};
  std::thread dripping([&] {
    for (int line = 0; !stop; ++line) {
      for (int fd : slow) rawhttp::SendAll(fd, "X-Line-" + std::to_string(line) + ": 1\r\n");
      std::this_thread::sleep_for(100ms);
    }
  });
  EXPECT_TRUE(WaitFor([&] { return server->OpenConnections() >= 550; })) << server->OpenConnections() << " held";

  int answered = 0;
  for (int i = 0; i < 100; ++i) answered += Pinged(port()) ? 1 : 0;
  EXPECT_EQ(answered, 100) << "every ping is answered while the others are held";
  int closed = 0;
  for (int fd : idle) closed += rawhttp::ClosedByPeer(fd) ? 1 : 0;
  for (int fd : slow) closed += rawhttp::ClosedByPeer(fd) ? 1 : 0;
  EXPECT_EQ(closed, 0) << "the held connections stay open, none taken for another";

  stop = true;
  dripping.join();
  for (int fd : idle) ::close(fd);
  for (int fd : slow) ::close(fd);
}

TEST_F(ServerFaults, OneAddressHoldsNoMoreThanItsShareAndOthersAreStillServed) {
  const unsigned share = platform::http::ServerLimits{}.perAddress;
  std::vector<int> held;
  for (unsigned i = 0; i < share + 20; ++i) {
    const int fd = rawhttp::Dial(port(), "127.0.0.30");
    if (fd >= 0) held.push_back(fd);
  }
  // The ones past the share are closed as they come; the share stays held.
  EXPECT_TRUE(WaitFor([&] {
    unsigned closed = 0;
    for (int fd : held) closed += rawhttp::ClosedByPeer(fd) ? 1 : 0;
    return closed == held.size() - share;
  })) << "an address keeps at most " << share << " connections";
  EXPECT_TRUE(Pinged(port())) << "another address is served";
  for (int fd : held) ::close(fd);
}

TEST_F(ServerFaults, ASecondServerOnABusyPortIsRefusedInProcessAndAlone) {
  server::KuchehServer::Options o;
  o.dataFolder = folder / "data";
  o.stateFolder = folder / "second-state";
  o.port = port();
  std::string error;
  EXPECT_EQ(server::KuchehServer::Start(o, &error), nullptr);
  EXPECT_NE(error.find("address in use"), std::string::npos) << error;

  // The program on its own says so and ends; `timeout` ends one that would serve instead.
  const std::string command = std::string("timeout 60 ") + KUCHEH_SERVER_PROGRAM + " --data " + (folder / "data").string() +
                              " --state " + (folder / "third-state").string() + " --port " + std::to_string(port()) + " 2>&1";
  FILE* program = ::popen(command.c_str(), "r");
  ASSERT_NE(program, nullptr);
  std::string said;
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, program)) said.append(buffer, n);
  const int status = ::pclose(program);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << said;
  EXPECT_NE(said.find("address in use"), std::string::npos) << said;
  EXPECT_TRUE(Pinged(port())) << "the first server still answers every request";
}

TEST_F(ServerFaults, AnAnalyticsBatchPastItsLimitsIsRefusedWholeWhileOtherRequestsAreAnswered) {
  const std::string event = R"({"kind":"design","id":"TryAgain:)" + std::string(200, 'x') + R"("})" "\n";
  std::string huge;
  while (huge.size() < 4 * 1024 * 1024) huge += event;
  std::string tooMany;
  for (int i = 0; i < 1001; ++i) tooMany += R"({"kind":"design","id":"n"})" "\n";
  std::string fullBatch;
  for (int i = 0; i < 1000; ++i) fullBatch += R"({"kind":"design","id":")" + std::to_string(i) + "\"}\n";

  // The 4 MB batch from the game's own web client, which offers its head first.
  std::atomic<long> hugeStatus{-1};
  std::thread sender([&] {
    platform::web::WebClient client;
    auto request = platform::web::Get(server->url() + paths::kAnalyticsPath);
    request.method = platform::web::Method::Post;
    request.body = huge;
    request.contentType = "application/x-ndjson";
    request.timeout = std::chrono::seconds(60);
    std::promise<platform::web::Response> answer;
    client.Send(request, [&](platform::web::Response r) { answer.set_value(std::move(r)); });
    hugeStatus = answer.get_future().get().status;
  });
  int answered = 0;
  for (int i = 0; i < 20; ++i) answered += Pinged(port()) ? 1 : 0;
  sender.join();
  EXPECT_EQ(answered, 20);
  EXPECT_EQ(hugeStatus, 413);

  // The same sent at once, head and body, without waiting: refused, or cut off, never kept.
  const std::string blunt = rawhttp::Exchange(port(), rawhttp::Post(paths::kAnalyticsPath, huge, "application/x-ndjson"));
  EXPECT_TRUE(rawhttp::StatusOf(blunt) == 413 || rawhttp::StatusOf(blunt) == 0) << blunt.substr(0, 200);
  const std::string counted = rawhttp::Exchange(port(), rawhttp::Post(paths::kAnalyticsPath, tooMany, "application/x-ndjson"));
  EXPECT_EQ(rawhttp::StatusOf(counted), 413) << rawhttp::BodyOf(counted);
  EXPECT_TRUE(server->CollectedEvents().empty()) << "nothing of a refused batch is kept";

  // A batch at both limits' edge is kept whole.
  const std::string kept = rawhttp::Exchange(port(), rawhttp::Post(paths::kAnalyticsPath, fullBatch, "application/x-ndjson"));
  EXPECT_EQ(rawhttp::StatusOf(kept), 204) << rawhttp::BodyOf(kept);
  const auto events = server->CollectedEvents();
  ASSERT_EQ(events.size(), 1000u);
  EXPECT_EQ(events.front(), R"({"kind":"design","id":"0"})");
  EXPECT_EQ(events.back(), R"({"kind":"design","id":"999"})");
}

class GiftLimits : public ServerFaults {
 protected:
  // Every dial at once, each on a connection of its own; the answers' first lines.
  std::vector<std::string> DialAtOnce(const std::vector<std::string>& forms) {
    std::vector<std::string> firstLines(forms.size());
    std::vector<std::thread> dials;
    for (size_t i = 0; i < forms.size(); ++i) {
      dials.emplace_back([&, i] {
        const std::string answer =
            rawhttp::Exchange(port(), rawhttp::Post(paths::kGiftsPath, forms[i], "application/x-www-form-urlencoded"));
        const std::string body = rawhttp::BodyOf(answer);
        firstLines[i] = std::to_string(rawhttp::StatusOf(answer)) + " " + body.substr(0, body.find('\n'));
      });
    }
    for (auto& d : dials) d.join();
    return firstLines;
  }
  static size_t Given(const std::vector<std::string>& firstLines) {
    return static_cast<size_t>(std::count(firstLines.begin(), firstLines.end(), "200 done"));
  }
};

TEST_F(GiftLimits, ParallelDialsCountOneUseAPlayerAndNoMoreThanTheCodeGives) {
  Write("gifts.json", R"({"codes": {
      "*110#": {"uses": 1000, "gifts": [{"kind": "coins", "amount": 900, "reason": "welcome"}]},
      "60": {"uses": 60, "gifts": [{"kind": "gems", "amount": 5, "reason": "sixty"}]},
      "22": {"uses": 1000, "usesPerPlayer": 2, "gifts": [{"kind": "coins", "amount": 1, "reason": "two"}]}}})");
  struct Case {
    const char* what;
    std::string code;
    std::function<std::string(int)> player;  // the dial's player, empty for none
    size_t given;
  };
  const Case cases[] = {
      {"one player, 100 dials at once", "%2A110%23", [](int) { return std::string("P1"); }, 1},
      {"100 players against a code of 60 uses", "60", [](int i) { return "P" + std::to_string(100 + i); }, 60},
      {"one player, a code of two uses each", "22", [](int) { return std::string("P2"); }, 2},
  };
  int round = 0;
  for (const Case& c : cases) {
    std::vector<std::string> forms;
    ++round;
    for (int i = 0; i < 100; ++i) {
      const std::string player = c.player(i);
      forms.push_back("email=" + c.code + "&request=c" + std::to_string(round) + "r" + std::to_string(i) +
                      (player.empty() ? "" : "&player=" + player));
    }
    const auto firstLines = DialAtOnce(forms);
    EXPECT_EQ(Given(firstLines), c.given) << c.what;
    EXPECT_EQ(static_cast<size_t>(std::count(firstLines.begin(), firstLines.end(), "200 error")), 100 - c.given) << c.what;
  }

  // A dial without a player counts against the overall limit only; the same request again is
  // the same answer, not a second use.
  const std::string anonymous = "email=%2A110%23&request=anon1";
  EXPECT_EQ(Given(DialAtOnce({anonymous})), 1u);
  EXPECT_EQ(Given(DialAtOnce({anonymous, anonymous})), 2u) << "a lost answer is given again";
  EXPECT_EQ(Given(DialAtOnce({"email=%2A110%23&request=anon2"})), 1u);

  // The uses were on disk before their answers: a new server on the same state counts on.
  server.reset();
  StartServer();
  EXPECT_EQ(Given(DialAtOnce({"email=%2A110%23&request=later&player=P1", "email=60&request=later&player=P999"})), 0u);
  EXPECT_EQ(Given(DialAtOnce({"email=%2A110%23&request=later&player=P3"})), 1u);
}

}  // namespace
}  // namespace servicetest
