// Each EventCollector operation sends exactly the one event its arguments describe, through
// the world's analytics service, and nothing for a currency that is not tracked.

#include <gtest/gtest.h>

#include <functional>

#include "../analytics/analytics_test_support.h"
#include "economy/currency_type.h"
#include "online/event_collector.h"
#include "platform/analytics/analytics_hub.h"
#include "platform/analytics/local_analytics.h"
#include "platform/json.h"
#include "platform/object.h"
#include "platform/world.h"
#include "../support/json_text.h"

namespace {

using online::AdShowResult;
using economy::CurrencyType;
using online::EventCollector;
using Item = EventCollector::ResourceItem;
using platform::Json;

using testsupport::ParseJson;

// Calls EventCollector operations one at a time and compares what reaches the analytics log with
// the expected event. The fixture builds a world, installs a LocalAnalytics that writes to a file
// in a temporary folder, and adds a collector. EventsOf then reads the file before and after a
// call, so each check sees only the lines that call added. A table holds the cases, and two
// further tests cover the collector's global instance and a world without an analytics hub.
class EventCollectorTest : public ::testing::Test {
 protected:
  EventCollectorTest() {
    platform::World::Options o;
    // A small test data folder takes the place of the game's assets, as no scene is loaded here.
    o.assets = KUCHEH_TEST_DATA_DIR "/language";
    world = std::make_unique<platform::World>(o);
    platform::analytics::LocalAnalytics::Options a;
    a.eventFile = folder / "events.jsonl";
    // The hub is there because the default options install the world's systems; the last test
    // turns that off and finds none.
    world->FindSystem<platform::analytics::AnalyticsHub>()->Install(
        std::make_unique<platform::analytics::LocalAnalytics>(a));
    collector = world->CreateObject("Analytics")->AddComponent<EventCollector>();
  }

  // The events written by `call`, as "kind" + fields.
  std::vector<Json> EventsOf(const std::function<void(EventCollector&)>& call) {
    // The file grows over the whole test, so the number of lines already there marks where this
    // call's events begin.
    const size_t before = analytics_test::ReadLines(folder / "events.jsonl").size();
    call(*collector);
    // Read straight after the call with no frame in between, so an event has to be in the file by
    // the time the operation returns.
    const auto lines = analytics_test::ReadLines(folder / "events.jsonl");
    std::vector<Json> events;
    for (size_t i = before; i < lines.size(); ++i) {
      Json line = ParseJson(lines[i]);
      // The time differs from run to run, so it is only required to be present and is left out of
      // the event that gets compared.
      EXPECT_NE(line.Find("time"), nullptr);
      Json event = Json::MakeObject();
      event.Set("kind", *line.Find("kind"));
      event.Set("fields", *line.Find("fields"));
      events.push_back(event);
    }
    return events;
  }

  // Declared before the world and so destroyed after it: the analytics inside the world never
  // outlives the folder it writes to.
  analytics_test::TempFolder folder;
  std::unique_ptr<platform::World> world;
  EventCollector* collector = nullptr;
};

struct Case {
  const char* name;
  std::function<void(EventCollector&)> call;
  const char* expected;  // the one event, or "" for none
};

TEST_F(EventCollectorTest, EachOperationSendsTheOneEventItsArgumentsDescribe) {
  // The ad rows fix how results map to actions: Failed and CancelledByUser give FailedShow, Showed
  // and Installed give RewardReceived, and ReachLimit gives Undefined, as do the values 9 and -1
  // outside the named results. Progression parts are text, so a 75 passed to EndLevel is logged as
  // "75", while a resource amount stays a number. The last three rows expect silence: Direct and
  // an unknown currency are not tracked.
  const Case cases[] = {
      {"ad request, rewarded", [](auto& c) { c.RequestForWatchAd("house", "free_coin", true); },
       R"({"kind":"ad","fields":{"action":"Request","adType":"RewardedVideo","sdkName":"house","placement":"free_coin"}})"},
      {"ad request, interstitial", [](auto& c) { c.RequestForWatchAd("net", "menu", false); },
       R"({"kind":"ad","fields":{"action":"Request","adType":"Interstitial","sdkName":"net","placement":"menu"}})"},
      {"watched, failed", [](auto& c) { c.WatchedAd("house", "free_coin", true, AdShowResult::Failed); },
       R"({"kind":"ad","fields":{"action":"FailedShow","adType":"RewardedVideo","sdkName":"house","placement":"free_coin"}})"},
      {"watched, cancelled", [](auto& c) { c.WatchedAd("house", "p", false, AdShowResult::CancelledByUser); },
       R"({"kind":"ad","fields":{"action":"FailedShow","adType":"Interstitial","sdkName":"house","placement":"p"}})"},
      {"watched, showed", [](auto& c) { c.WatchedAd("house", "p", true, AdShowResult::Showed); },
       R"({"kind":"ad","fields":{"action":"RewardReceived","adType":"RewardedVideo","sdkName":"house","placement":"p"}})"},
      {"watched, installed", [](auto& c) { c.WatchedAd("house", "p", true, AdShowResult::Installed); },
       R"({"kind":"ad","fields":{"action":"RewardReceived","adType":"RewardedVideo","sdkName":"house","placement":"p"}})"},
      {"watched, limit", [](auto& c) { c.WatchedAd("house", "p", true, AdShowResult::ReachLimit); },
       R"({"kind":"ad","fields":{"action":"Undefined","adType":"RewardedVideo","sdkName":"house","placement":"p"}})"},
      {"watched, unknown result", [](auto& c) { c.WatchedAd("house", "p", true, static_cast<AdShowResult>(9)); },
       R"({"kind":"ad","fields":{"action":"Undefined","adType":"RewardedVideo","sdkName":"house","placement":"p"}})"},
      {"watched, negative result", [](auto& c) { c.WatchedAd("house", "p", true, static_cast<AdShowResult>(-1)); },
       R"({"kind":"ad","fields":{"action":"Undefined","adType":"RewardedVideo","sdkName":"house","placement":"p"}})"},
      {"start level", [](auto& c) { c.StartLevel("GamePlay_2", "rain", "van"); },
       R"({"kind":"progression","fields":{"status":"Start","parts":["GamePlay_2","rain","van"]}})"},
      {"try again", [](auto& c) { c.TryAgain("boxing"); },
       R"({"kind":"design","fields":{"id":"TryAgain:boxing"}})"},
      {"try again, empty", [](auto& c) { c.TryAgain(""); }, R"({"kind":"design","fields":{"id":"TryAgain:"}})"},
      {"end level", [](auto& c) { c.EndLevel("quit", 75, 0); },
       R"({"kind":"progression","fields":{"status":"Fail","parts":["quit","75","0"]}})"},
      {"end level, negative", [](auto& c) { c.EndLevel("timeout", -3, 1200); },
       R"({"kind":"progression","fields":{"status":"Fail","parts":["timeout","-3","1200"]}})"},
      {"checkpoint", [](auto& c) { c.ReachCheckPoint(2, 5); },
       R"({"kind":"progression","fields":{"status":"Start","parts":["2","5"]}})"},
      {"coins granted", [](auto& c) { c.AddCurrency(CurrencyType::Coin, Item::Reward, 250, "none"); },
       R"({"kind":"resource","fields":{"flow":"Source","currency":"Coin","amount":250,"itemType":"Reward","itemId":"none"}})"},
      {"gems granted", [](auto& c) { c.AddCurrency(CurrencyType::Gem, Item::LootBoxSlut, 3, "chest"); },
       R"({"kind":"resource","fields":{"flow":"Source","currency":"Gem","amount":3,"itemType":"LootBoxSlut","itemId":"chest"}})"},
      {"coins spent", [](auto& c) { c.UseCurrency(CurrencyType::Coin, Item::Purchase, 40, "tea"); },
       R"({"kind":"resource","fields":{"flow":"Sink","currency":"Coin","amount":40,"itemType":"Purchase","itemId":"tea"}})"},
      {"gems spent, first item", [](auto& c) { c.UseCurrency(CurrencyType::Gem, Item::TryAgain, 1, ""); },
       R"({"kind":"resource","fields":{"flow":"Sink","currency":"Gem","amount":1,"itemType":"TryAgain","itemId":""}})"},
      {"direct pack granted", [](auto& c) { c.AddCurrency(CurrencyType::Direct, Item::Reward, 250, "none"); }, ""},
      {"direct pack spent", [](auto& c) { c.UseCurrency(CurrencyType::Direct, Item::Reward, 250, "none"); }, ""},
      {"unknown currency", [](auto& c) { c.AddCurrency(static_cast<CurrencyType>(-1), Item::Reward, 1, "x"); }, ""},
  };
  for (const Case& c : cases) {
    // Puts the row's name into any failure message, since all rows share the same few checks.
    SCOPED_TRACE(c.name);
    const auto events = EventsOf(c.call);
    if (*c.expected == '\0') {
      // The message is evaluated only when the check fails, and then the list has a first element
      // to show.
      EXPECT_TRUE(events.empty()) << events.front().Dump();
      continue;
    }
    // Fatal on purpose: with no event, the next line would read past the end of the list. It ends
    // the whole test, so later rows are not run.
    ASSERT_EQ(events.size(), 1u);
    // Both sides are parsed values and not text, so spacing in the log does not matter.
    EXPECT_EQ(events[0], ParseJson(c.expected)) << events[0].Dump();
  }
}

TEST_F(EventCollectorTest, InstanceIsTheLiveCollectorAndIsClearedWhenItGoes) {
  // The collector registers itself when added to an object; no test code sets the instance.
  EXPECT_EQ(EventCollector::Instance(), collector);
  world->Destroy(&collector->object());
  // The object gets one frame to go. The collector pointer is not used after that, only the static
  // accessor.
  world->RunFrame(1.0 / 30.0);
  EXPECT_EQ(EventCollector::Instance(), nullptr);
}

TEST(EventCollectorWithoutSystems, ReportsNothingAndDoesNotFail) {
  platform::World::Options o;
  o.assets = KUCHEH_TEST_DATA_DIR "/language";
  // Without the systems the world has no analytics hub, so the collector has nowhere to send its
  // events.
  o.installSystems = false;
  platform::World world(o);
  auto* collector = world.CreateObject("Analytics")->AddComponent<EventCollector>();
  // Confirms the premise first: with a hub present, the calls below would prove nothing about its
  // absence.
  ASSERT_EQ(platform::analytics::AnalyticsHub::Of(world), nullptr);
  // No result can be checked without a log, so the test passes if both calls, one for a tracked
  // currency and one for a checkpoint, simply return.
  collector->AddCurrency(CurrencyType::Coin, Item::Reward, 5, "none");
  collector->ReachCheckPoint(0, 1);
}

}  // namespace
