// The local analytics service: one JSON line per event in the event file, remote
// configuration from a file or defaults, and posting to a collector that may be down.

#include <gtest/gtest.h>

#include <chrono>

#include "analytics_test_support.h"
#include "platform/analytics/local_analytics.h"
#include "platform/json.h"
#include "platform/log.h"
#include "../support/json_text.h"

namespace {

namespace analytics = platform::analytics;
using analytics::LocalAnalytics;
using platform::Json;
using namespace std::chrono_literals;

// 2024-03-20 10:15:00.250 UTC.
analytics::TimePoint FixedTime() {
  using namespace std::chrono;
  // The quarter second is there so that the expected stamps prove milliseconds are written:
  // 10:15:00.250.
  return sys_days{year{2024} / March / 20} + hours{10} + minutes{15} + milliseconds{250};
}

using testsupport::ParseJson;

class LocalAnalyticsTest : public ::testing::Test {
 protected:
  analytics_test::TempFolder folder;

  // The base for the other tests: events go to a fresh folder and carry a fixed time. There is no
  // collector and no remote file until a test sets one.
  LocalAnalytics::Options Options() {
    LocalAnalytics::Options o;
    o.eventFile = folder / "events.jsonl";
    o.now = FixedTime;
    return o;
  }
  // A poster that, once refused, does not come back within the test.
  LocalAnalytics::Options WithCollector(std::string address) {
    // Both delays are an hour, so after one refusal the poster stays quiet and its queue can be
    // counted without a retry changing it.
    auto o = Options();
    o.collectorAddress = std::move(address);
    o.poster.firstRetryDelay = 1h;
    o.poster.maxRetryDelay = 1h;
    return o;
  }
  // Most tests read the file while the service still exists, so a line must be in it by the time
  // the event call returns.
  std::vector<std::string> Lines() { return analytics_test::ReadLines(folder / "events.jsonl"); }
};

TEST_F(LocalAnalyticsTest, EachKindOfEventIsOneLineWithKindFieldsAndTime) {
  LocalAnalytics service(Options());
  service.Progression({analytics::ProgressionStatus::Fail, {"quit", "75", "0"}});
  service.Resource({analytics::ResourceFlow::Sink, "Gem", 2.5f, "Reward", "none"});
  service.Ad({analytics::AdAction::FailedShow, analytics::AdType::Interstitial, "house", "offlineWorker"});
  service.Design({"TryAgain:boxing", 3.0f});
  // An event without a value leaves the "value" field out; it does not write null or 0.
  service.Design({"TryAgain:", std::nullopt});

  const auto lines = Lines();
  // Fatal on purpose, since the loop below uses the line number as an index into the five expected
  // texts. The lines are compared as parsed JSON, so spacing makes no difference.
  ASSERT_EQ(lines.size(), 5u);
  const char* expected[] = {
      R"({"kind":"progression","fields":{"status":"Fail","parts":["quit","75","0"]},"time":"2024-03-20T10:15:00.250Z"})",
      R"({"kind":"resource","fields":{"flow":"Sink","currency":"Gem","amount":2.5,"itemType":"Reward","itemId":"none"},"time":"2024-03-20T10:15:00.250Z"})",
      R"({"kind":"ad","fields":{"action":"FailedShow","adType":"Interstitial","sdkName":"house","placement":"offlineWorker"},"time":"2024-03-20T10:15:00.250Z"})",
      R"({"kind":"design","fields":{"id":"TryAgain:boxing","value":3},"time":"2024-03-20T10:15:00.250Z"})",
      R"({"kind":"design","fields":{"id":"TryAgain:"},"time":"2024-03-20T10:15:00.250Z"})",
  };
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(ParseJson(lines[i]), ParseJson(expected[i])) << lines[i];
}

TEST_F(LocalAnalyticsTest, LinesAreAppendedAcrossRunsAndKeepPersianTextReadable) {
  // Stands for a line left by an earlier run. Opening the file for writing from the start would
  // lose it and leave one line instead of two.
  analytics_test::WriteText(folder / "events.jsonl", "{\"kind\":\"design\",\"fields\":{\"id\":\"old\"},\"time\":\"x\"}\n");
  {
    LocalAnalytics service(Options());
    service.Ad({analytics::AdAction::Request, analytics::AdType::RewardedVideo, "\xD8\xAA\xD8\xA8", "free_coin"});
  }
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(ParseJson(lines[0]).Find("fields")->Find("id")->AsString(), "old");
  EXPECT_EQ(ParseJson(lines[1]).Find("fields")->Find("sdkName")->AsString(), "\xD8\xAA\xD8\xA8");
}

TEST_F(LocalAnalyticsTest, UnwritableEventFileIsReportedOnceAndTheGameGoesOn) {
  auto o = Options();
  // The parent folder does not exist and the service does not create it, so neither event can be
  // written.
  o.eventFile = folder / "no-such-folder" / "events.jsonl";
  std::vector<std::string> logged;
  // The sink writes into `logged`, so the previous one is put back before that vector goes. The
  // service ends inside the block, so a message from its shutdown would be counted too.
  auto previous = platform::SetLogSink([&](std::string_view l) { logged.emplace_back(l); });
  {
    LocalAnalytics service(o);
    service.Design({"a", std::nullopt});
    service.Design({"b", std::nullopt});
  }
  platform::SetLogSink(std::move(previous));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("no-such-folder"), std::string::npos) << logged[0];
}

// The file is asked first, then the defaults: CServer gives "A1B2" although a default exists, and
// AvailableUV falls through to "7". Numbers and booleans are turned into text, and the empty
// UpdateURL is a value like the others, not a missing key.
TEST_F(LocalAnalyticsTest, RemoteValuesComeFromTheFileThenTheDefaultsAsText) {
  analytics_test::WriteText(folder / "remote.json",
                            R"({"CServer":"A1B2","ForceUV":3,"Ratio":1.5,"Sale":true,"UpdateURL":""})");
  auto o = Options();
  o.remoteConfigFile = folder / "remote.json";
  o.remoteDefaults = {{"CServer", "default"}, {"AvailableUV", "7"}};
  LocalAnalytics service(o);
  struct Case {
    const char* key;
    std::optional<std::string> value;
  };
  for (const Case& c : {Case{"CServer", "A1B2"}, Case{"ForceUV", "3"}, Case{"Ratio", "1.5"}, Case{"Sale", "true"},
                       Case{"UpdateURL", ""}, Case{"AvailableUV", "7"}, Case{"Missing", std::nullopt}}) {
    EXPECT_EQ(service.RemoteValue(c.key), c.value) << c.key;
  }
  // The fallback is used only when neither the file nor the defaults have the key.
  EXPECT_EQ(service.RemoteValue("Missing", "fallback"), "fallback");
}

// Three ways to be unusable: JSON that breaks off, a document that is not an object, and a key
// whose value is a list. Each leaves the default in place and logs one message saying what was
// wrong.
TEST_F(LocalAnalyticsTest, UnusableRemoteFileLeavesTheDefaultsInForce) {
  struct Case {
    const char* content;
    const char* mentions;
  };
  for (const Case c : {Case{"{\"CServer\": ", "remote.json"}, Case{"[1, 2]", "an object"},
                       Case{R"({"CServer": ["x"]})", "CServer"}}) {
    SCOPED_TRACE(c.content);
    analytics_test::WriteText(folder / "remote.json", c.content);
    auto o = Options();
    o.remoteConfigFile = folder / "remote.json";
    o.remoteDefaults = {{"CServer", "default"}};
    std::vector<std::string> logged;
    // The sink is swapped only around the constructor, so the message must come while the service
    // is being built and not at the first RemoteValue.
    auto previous = platform::SetLogSink([&](std::string_view l) { logged.emplace_back(l); });
    LocalAnalytics service(o);
    platform::SetLogSink(std::move(previous));
    EXPECT_EQ(service.RemoteValue("CServer"), std::optional<std::string>("default"));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(c.mentions), std::string::npos) << logged[0];
  }
}

TEST_F(LocalAnalyticsTest, NoRemoteFileMeansDefaultsOnly) {
  auto o = Options();
  o.remoteConfigFile = folder / "absent.json";
  o.remoteDefaults = {{"ForceUV", "0"}};
  LocalAnalytics service(o);
  EXPECT_EQ(service.RemoteValue("ForceUV"), std::optional<std::string>("0"));
  EXPECT_EQ(service.RemoteValue("CServer"), std::nullopt);
}

TEST_F(LocalAnalyticsTest, WithoutACollectorNothingIsPosted) {
  LocalAnalytics service(Options());
  // Without an address no poster is made, so code that asks for it must be ready for null.
  EXPECT_EQ(service.poster(), nullptr);
}

TEST_F(LocalAnalyticsTest, CollectorThatIsDownKeepsEveryEventInTheFileAndTheQueue) {
  LocalAnalytics service(WithCollector(analytics_test::DeadAddress()));
  for (int i = 0; i < 4; ++i) service.Progression({analytics::ProgressionStatus::Start, {"1", std::to_string(i)}});
  ASSERT_NE(service.poster(), nullptr);
  // Waits for the first refusal, since posting does not happen inside the event call. A refused
  // batch still counts as queued, so all 4 events remain.
  ASSERT_TRUE(service.poster()->WaitUntil([](const auto& s) { return s.failedPosts >= 1; }, 30s));
  const auto stats = service.poster()->stats();
  EXPECT_EQ(stats.delivered, 0u);
  EXPECT_EQ(stats.queued, 4u);
  EXPECT_EQ(stats.dropped, 0u);
  EXPECT_EQ(Lines().size(), 4u);
}

TEST_F(LocalAnalyticsTest, FullQueueGivesUpTheOldestLinesButTheFileKeepsThemAll) {
  auto o = WithCollector(analytics_test::DeadAddress());
  // Five events into a queue of 3 give up 2. Dropping touches only what waits for the collector;
  // the file has all 5 lines.
  o.poster.maxQueued = 3;
  LocalAnalytics service(o);
  for (int i = 0; i < 5; ++i) service.Design({"d" + std::to_string(i), std::nullopt});
  const auto stats = service.poster()->stats();
  EXPECT_EQ(stats.queued, 3u);
  EXPECT_EQ(stats.dropped, 2u);
  EXPECT_EQ(Lines().size(), 5u);
}

TEST_F(LocalAnalyticsTest, CollectorThatHangsHoldsUpNeitherEventsNorShutdown) {
  // Connections are accepted into the socket's backlog, so the post connects and then waits for an
  // answer that never comes. It is declared outside the block so that it outlives the service.
  analytics_test::SilentCollector silent;
  {
    auto o = WithCollector(silent.address());
    // With hour-long timeouts neither limit can end the transfer during the test, so the service's
    // destructor has to abandon it.
    o.poster.transferTimeout = 1h;
    o.poster.connectTimeout = 1h;
    LocalAnalytics service(o);
    for (int i = 0; i < 20; ++i) service.Resource({analytics::ResourceFlow::Source, "Coin", 10, "Reward", "none"});
    EXPECT_EQ(Lines().size(), 20u);
    EXPECT_EQ(service.poster()->stats().delivered, 0u);
  }  // the transfer in flight is abandoned here instead of waiting for the collector
  EXPECT_EQ(Lines().size(), 20u);
}

TEST_F(LocalAnalyticsTest, RefusedBatchIsSentAgainAndEveryLineArrivesOnceInOrder) {
  // The first two posts get 503. With at most 2 events in a batch, the 5 events need at least
  // three accepted posts after that.
  analytics_test::TestCollector collector(/*refuse=*/2);
  auto o = Options();
  o.collectorAddress = collector.address();
  o.poster.firstRetryDelay = 5ms;
  o.poster.maxRetryDelay = 20ms;
  o.poster.maxBatch = 2;
  LocalAnalytics service(o);
  for (int i = 0; i < 5; ++i) service.Design({"d" + std::to_string(i), std::nullopt});
  ASSERT_TRUE(service.poster()->WaitUntil([](const auto& s) { return s.delivered == 5; }, 30s));
  EXPECT_EQ(service.poster()->stats().queued, 0u);
  // A lower bound only: the two planned refusals must have been counted.
  EXPECT_GE(service.poster()->stats().failedPosts, 2u);

  // The collector keeps only the bodies it answered with 200, so a line sent again after it was
  // accepted would show here as a duplicate.
  std::vector<std::string> arrived;
  for (const auto& body : collector.accepted()) {
    std::string line;
    for (char c : body) {
      if (c != '\n') {
        line += c;
        continue;
      }
      arrived.push_back(ParseJson(line).Find("fields")->Find("id")->AsString());
      line.clear();
    }
    // Text is left over only if the body did not end in a line feed, which would join its last
    // line to the next batch.
    EXPECT_TRUE(line.empty()) << "a batch must end with a line feed";
  }
  EXPECT_EQ(arrived, (std::vector<std::string>{"d0", "d1", "d2", "d3", "d4"}));
  const auto file = Lines();
  // Sending a batch again must not write its events to the file a second time.
  ASSERT_EQ(file.size(), 5u);
}

}  // namespace
