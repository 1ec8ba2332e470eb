// The game killed just before each write of a playthrough reaches the disk, in turn: the next start
// finds a consistent save every time. The playthrough (tests/scenario/save_crash_playthrough.json)
// collects a gift, drinks the tea, makes three purchases, reaches a checkpoint, is paid twice in a
// level and ends an episode; the store kills the process before its N-th commit
// (KUCHEH_KILL_BEFORE_COMMIT), for N = 1, 2, ... until a run ends by itself.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "platform/json.h"
#include "platform/settings/settings_store.h"
#include "run_command.h"
#include "../support/temp_folder.h"

namespace apptest {
namespace {

constexpr int kMostKillPoints = 400;  // far above the playthrough's commits; a bound, not a guess

struct Purchase {
  const char* flag;
  const char* event;
  int price;
};
constexpr Purchase kPurchases[] = {
    {"-JavadBuyDone0", "buy_rice", 300}, {"-JavadBuyDone1", "buy_oil", 200}, {"-JavadBuyDone2", "buy_tea", 100}};
constexpr int kGift = 300;       // the welcome code's coins
constexpr int kDeliveryPay = 45;  // each of the level's two deliveries

std::string Scenario(const std::string& name) { return std::string(KUCHEH_TEST_DATA_DIR) + "/../scenario/" + name; }

platform::Json ReportOf(const Output& run) {
  const size_t start = run.out.rfind("\n{");
  std::string error;
  auto report = platform::Json::Parse(run.out.substr(start == std::string::npos ? 0 : start + 1), &error);
  return report ? *report : platform::Json();
}

// What one kill left, as the next start of the game finds it. Empty when it is consistent.
std::string Inconsistency(const std::filesystem::path& save, const platform::Json& report) {
  const platform::Json* verdict = report.Find("coins.check");
  if (!verdict || !verdict->IsString()) return "the next start reported no coin check";
  if (verdict->AsString() != "sound" && verdict->AsString() != "initialised") {
    return "the coin check judged the balance " + verdict->AsString();
  }
  std::string error;
  auto store = platform::SettingsStore::Open(save, &error);
  if (!store) return "the save does not open: " + error;

  const std::string kept = store->GetString("-Kucheh_Story_PlayerEvents", "");
  int expected = 1000;
  for (const Purchase& p : kPurchases) {
    const bool flagged = store->GetInt(p.flag, 0) == 1;
    const bool raised = kept.find(std::string(" ") + p.event + "\n") != std::string::npos;
    // A replayed checkpoint drops the event but keeps the flag; this playthrough replays none.
    if (flagged != raised) return std::string(p.flag) + " and the kept " + p.event + " disagree";
    if (flagged) expected -= p.price;
  }

  // The gift: kept as a dial, then as a waiting gift, then granted; never gone without the coins.
  bool granted = false;
  if (store->HasKey("-GiftPhone")) {
    auto phone = platform::Json::Parse(store->GetString("-GiftPhone", ""), &error);
    if (!phone) return "the kept gifts do not read: " + error;
    const platform::Json* waiting = phone->Find("waiting");
    const platform::Json* dials = phone->Find("dials");
    granted = waiting && dials && waiting->IsArray() && dials->IsArray() && waiting->AsArray().empty() && dials->AsArray().empty();
  }
  if (granted) expected += kGift;

  const int coins = store->GetInt("-Coin", 1000);
  const int pay = coins - expected;
  if (pay != 0 && pay != kDeliveryPay && pay != 2 * kDeliveryPay) {
    return "the balance " + std::to_string(coins) + " is not what was bought, paid and given (" +
           std::to_string(expected) + " plus a level's pay)";
  }

  const std::pair<int, int> position{store->GetInt("-Kucheh_Story_CurrentEpisode", 0),
                                     store->GetInt("-Kucheh_Story_CurrentCheckPoint", 0)};
  const std::set<std::pair<int, int>> passed{{0, 0}, {0, 2}, {0, 3}, {0, 9}, {1, 0}};
  if (!passed.contains(position)) {
    return "the story stands at (" + std::to_string(position.first) + ", " + std::to_string(position.second) +
           "), where the playthrough never was";
  }
  return "";
}

TEST(SaveCrash, AKillBeforeAnyWriteOfAPlaythroughLeavesAConsistentSave) {
  int killPoints = 0;
  std::vector<std::string> failures;
  for (int n = 1; n <= kMostKillPoints; ++n) {
    testsupport::TempFolder folder{"kucheh-crash"};
    const auto save = folder / "save.db";
    const std::string common = " --headless --seed 1 --settings '" + save.string() + "'";
    const Output played = RunKucheh("--script '" + Scenario("save_crash_playthrough.json") + "'" + common,
                                    "KUCHEH_KILL_BEFORE_COMMIT=" + std::to_string(n));
    if (played.code == 0) break;  // past the last commit: the playthrough ended by itself
    ASSERT_TRUE(played.code == -1 || played.code == 128 + 9) << "kill point " << n << ": " << played.out;
    ++killPoints;
    const Output next = RunKucheh("--script '" + Data("crash/after_a_crash.json") + "' --report" + common);
    ASSERT_EQ(next.code, 0) << "the start after kill point " << n << ": " << next.out;
    const std::string problem = Inconsistency(save, ReportOf(next));
    if (!problem.empty()) failures.push_back("kill point " + std::to_string(n) + ": " + problem);
  }
  EXPECT_GT(killPoints, 10) << "the playthrough writes far more often than that";
  EXPECT_LT(killPoints, kMostKillPoints) << "the playthrough never ended by itself";
  EXPECT_TRUE(failures.empty()) << [&] {
    std::string all;
    for (const std::string& f : failures) all += f + "\n";
    return all;
  }();
  RecordProperty("kill_points", killPoints);
}

}  // namespace
}  // namespace apptest
