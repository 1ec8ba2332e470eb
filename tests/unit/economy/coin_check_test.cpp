// The tamper check of the coin balance: a keyed hash under a key kept in its own file beside
// the save. What a restart makes of each way the save or the key file may have been changed.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <functional>
#include <string>

#include "coin_world.h"
#include "core/math_helper.h"
#include "economy/coin_check.h"
#include "economy/keyed_hash.h"
#include "platform/settings/secret_file.h"

namespace economytest {
namespace {

using economy::CoinCheck;
using economy::CoinSystem;

TEST(KeyedHash, MatchesTheReferenceValueOfSipHash24) {
  // The test vector of the SipHash paper: key 00..0f, message 00..0e.
  economy::HashKey key{};
  for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(i);
  std::string message;
  for (char c = 0; c < 15; ++c) message += c;
  EXPECT_EQ(economy::KeyedHash(key, message), 0xa129ca6149be45e5ULL);
  // Lengths around the block size take their own paths through the last block.
  std::string eight(8, 'a'), seven(7, 'a');
  EXPECT_NE(economy::KeyedHash(key, eight), economy::KeyedHash(key, seven));
  key[0] ^= 1;
  EXPECT_NE(economy::KeyedHash(key, message), 0xa129ca6149be45e5ULL);
}

TEST_F(CoinWorld, TheKeyIsMadeOnceBesideTheSaveReadableByThePlayerAlone) {
  ASSERT_TRUE(std::filesystem::exists(KeyPath()));
  struct stat info {};
  ASSERT_EQ(::stat(KeyPath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  std::ifstream in(KeyPath());
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first.size(), 32u);
  Reopen();
  std::ifstream again(KeyPath());
  std::string second;
  std::getline(again, second);
  EXPECT_EQ(first, second);
  // Neither the key nor anything readable as it is in the save.
  for (const auto& entry : store->List()) EXPECT_EQ(entry.text.find(first), std::string::npos) << entry.key;
}

TEST_F(CoinWorld, TheCheckIsMadeForANewSaveAndFitsAfterEveryWriteOfTheBalance) {
  EXPECT_EQ(world->states().Read("coins.check").AsString(), "initialised");
  coins->AddCoin(5, false);
  coins->UseCoin(3, false, nullptr);
  coins->SetCoin(777);  // the direct write refreshes the check as well
  Reopen();
  EXPECT_EQ(world->states().Read("coins.check").AsString(), "sound");
  EXPECT_EQ(coins->Coin(), 777);
}

struct TamperCase {
  const char* name;
  int32_t balanceBefore;  // stored (with its check) before the change
  std::function<void(platform::SettingsStore&, const std::filesystem::path& keyFile)> change;
  const char* verdict;
  int32_t balanceAfter;
};

// Only a check that exists, was made with the key that exists and does not fit lowers the
// balance; a lost check or a lost key file costs an honest player nothing.
TEST_F(CoinWorld, ARestartLowersOnlyABalanceItsOwnCheckDoesNotFit) {
  const TamperCase cases[] = {
      {"balance raised in the save", 1500, [](auto& s, auto&) { s.SetInt("-Coin", 999999); }, "mended", 1000},
      {"balance lowered in the save", 800, [](auto& s, auto&) { s.SetInt("-Coin", 700); }, "mended", 700},
      {"check value edited", 300,
       [](auto& s, auto&) {
         const std::string check = s.GetString("-CoinCheck", "");
         s.SetString("-CoinCheck", "0000000000000000" + check.substr(check.find('@')));
       },
       "mended", 300},
      {"check from before the key's mark, not fitting", 3000,
       [](auto& s, auto&) { s.SetString("-CoinCheck", "0000000000000000"); }, "mended", 1000},
      {"check removed, key kept", 5000, [](auto& s, auto&) { s.DeleteKey("-CoinCheck"); }, "initialised", 5000},
      {"balance removed", 5000, [](auto& s, auto&) { s.DeleteKey("-Coin"); }, "mended", 1000},
      {"key file removed", 4000, [](auto&, const auto& key) { std::filesystem::remove(key); }, "rekeyed", 4000},
      {"key file from another backup", 4000,
       [](auto&, const auto& key) {
         std::filesystem::remove(key);
         std::string error;
         platform::LoadOrMakeSecret(key, 16, &error);
       },
       "rekeyed", 4000},
      {"key file truncated", 2500, [](auto&, const auto& key) { std::ofstream(key) << "0f3a\n"; }, "rekeyed", 2500},
      {"save from before the check, key file not made yet", 2500,
       [](auto& s, const auto& key) {
         s.DeleteKey("-CoinCheck");
         std::filesystem::remove(key);
       },
       "initialised", 2500},
      {"nothing changed", 2500, [](auto&, auto&) {}, "sound", 2500},
  };
  for (const TamperCase& c : cases) {
    coins->SetCoin(c.balanceBefore);
    Close();
    {
      std::string error;
      auto raw = platform::SettingsStore::Open(SavePath(), &error);
      ASSERT_TRUE(raw) << error;
      c.change(*raw, KeyPath());
    }
    Reopen();
    EXPECT_EQ(world->states().Read("coins.check").AsString(), c.verdict) << c.name;
    EXPECT_EQ(coins->Coin(), c.balanceAfter) << c.name;
    EXPECT_EQ(BoardText("CoinBoard"), core::MathHelper::GetStringWithComma(c.balanceAfter)) << c.name;
    Reopen();
    EXPECT_EQ(world->states().Read("coins.check").AsString(), "sound") << c.name << ": mended for good";
  }
}

// `kucheh prefs set` of the balance is support's grant: the game takes it as it is.
TEST_F(CoinWorld, ABalanceSetWithPrefsIsTakenAsItIsAndOtherKeysLeaveTheCheckAlone) {
  Close();
  const std::string command = std::string("'") + KUCHEH_BINARY + "' prefs set -Coin int 5000 --settings '" +
                              SavePath().string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  Reopen();
  EXPECT_EQ(world->states().Read("coins.check").AsString(), "sound");
  EXPECT_EQ(coins->Coin(), 5000);

  // A second save in the folder that never had a coin key: setting another key makes none.
  Close();
  const auto other = folder / "other.db";
  const std::string set = std::string("'") + KUCHEH_BINARY + "' prefs set -Gem int 3 --settings '" + other.string() + "'";
  ASSERT_EQ(std::system(set.c_str()), 0) << set;
  EXPECT_FALSE(std::filesystem::exists(folder / "other.coinkey"));
  Reopen();
}

TEST_F(CoinWorld, WithoutAKeyFileTheBalanceIsLeftAsStoredAndUnchecked) {
  coins->SetCoin(4321);
  Close();
  std::filesystem::remove(KeyPath());
  std::filesystem::create_directory(KeyPath());  // a folder where the file should be: unreadable
  Reopen();
  EXPECT_EQ(world->states().Read("coins.check").AsString(), "unchecked");
  EXPECT_EQ(coins->Coin(), 4321);
  coins->AddCoin(9, false);
  EXPECT_EQ(coins->Coin(), 4330);
}

TEST(SecretFile, TwoMakersAgreeAndADamagedFileIsReplaced) {
  analytics_test::TempFolder folder;
  std::string error;
  const auto first = platform::LoadOrMakeSecret(folder / "k", 16, &error);
  ASSERT_TRUE(first) << error;
  EXPECT_TRUE(first->madeNow);
  const auto second = platform::LoadOrMakeSecret(folder / "k", 16, &error);
  ASSERT_TRUE(second);
  EXPECT_FALSE(second->madeNow);
  EXPECT_EQ(first->bytes, second->bytes);
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"k"})) << "no temporary file is left";
  std::ofstream(folder / "k") << "zz\n";
  const auto third = platform::LoadOrMakeSecret(folder / "k", 16, &error);
  ASSERT_TRUE(third);
  EXPECT_TRUE(third->madeNow);
  EXPECT_NE(third->bytes, first->bytes);
  EXPECT_FALSE(platform::LoadOrMakeSecret(folder / "missing-folder" / "k", 16, &error));
  EXPECT_NE(error.find("missing-folder"), std::string::npos) << error;
}

}  // namespace
}  // namespace economytest
