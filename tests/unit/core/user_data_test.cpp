// Key composition and value encodings of the saved-state facade, over a real save file.

#include "core/user_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"
#include "store_world.h"

namespace {

using core::UserData;

class UserDataTest : public coretest::StoreWorld {};

struct KeyCase {
  const char* userName;  // null: nothing stored under "UD-UserName"
  const char* storedKey;
};

// The hyphen stays even when the user name is absent or empty, so both cases share the key
// "-Coin".
TEST_F(UserDataTest, KeysAreStoredUnderUserNameHyphenKey) {
  const KeyCase cases[] = {{nullptr, "-Coin"}, {"", "-Coin"}, {"p1", "p1-Coin"}};
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.storedKey);
    // Also removes the stored user name, so a case does not inherit the user or the coins of the
    // one before.
    store->DeleteAll();
    if (c.userName) UserData::LoadUser(c.userName);
    EXPECT_EQ(UserData::GetInt("Coin", 1000), 1000);
    UserData::SetInt("Coin", 5);
    EXPECT_EQ(store->GetInt(c.storedKey, -1), 5);
    EXPECT_EQ(UserData::GetInt("Coin", 1000), 5);
    EXPECT_TRUE(UserData::HasKey("Coin"));
  }
}

TEST_F(UserDataTest, UserNameIsReadOnEveryCallAndLeavesBareKeysAlone) {
  UserData::SetInt("Coin", 5);
  store->SetInt("AudioVolume_Musics_Mute", 1);
  UserData::LoadUser("p1");
  EXPECT_EQ(store->GetString("UD-UserName", "?"), "p1");
  EXPECT_EQ(UserData::UserName(), "p1");
  // The 5 saved above sits under "-Coin", while this call looks for "p1-Coin" and falls back to
  // the default.
  EXPECT_EQ(UserData::GetInt("Coin", 1000), 1000);
  EXPECT_FALSE(UserData::HasKey("Coin"));
  EXPECT_EQ(store->GetInt("AudioVolume_Musics_Mute", 0), 1);

  store->SetString("UD-UserName", "");  // changed behind the facade's back
  // With the name empty again the key is "-Coin", and its 5 is still there: changing user hides
  // values but does not erase them. A cached name would give 1000 here.
  EXPECT_EQ(UserData::GetInt("Coin", 1000), 5);
}

TEST_F(UserDataTest, StringsAndFloatsGoThroughTheSameKeys) {
  UserData::SetUserName("p2");
  UserData::SetString("Name", "\u0639\u0644\u06CC");
  UserData::SetFloat("Volume", 0.25f);
  EXPECT_EQ(store->GetString("p2-Name", ""), "\u0639\u0644\u06CC");
  EXPECT_EQ(store->GetFloat("p2-Volume", -1.0f), 0.25f);
  EXPECT_EQ(UserData::GetString("Missing", "fallback"), "fallback");
  EXPECT_EQ(UserData::GetFloat("Missing", 1.5f), 1.5f);
}

struct BoolCase {
  bool present;
  int32_t stored;
  bool fallback;
  bool expected;
};

// The default counts only when the key is absent. Any stored value other than 1 reads as false, so
// 2 and -1 give false even with a default of true.
TEST_F(UserDataTest, BooleansAreTrueOnlyForAStoredOne) {
  const BoolCase cases[] = {
      {false, 0, true, true}, {false, 0, false, false}, {true, 1, false, true}, {true, 0, true, false},
      {true, 2, true, false}, {true, -1, true, false},
  };
  for (const BoolCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "present " << c.present << " stored " << c.stored << " default "
                                    << c.fallback);
    store->DeleteAll();
    // Written straight to the store, because SetBool could not produce 2 or -1.
    if (c.present) store->SetInt("-Flag", c.stored);
    EXPECT_EQ(UserData::GetBool("Flag", c.fallback), c.expected);
  }
}

TEST_F(UserDataTest, BooleansAreWrittenAsOneOrZero) {
  UserData::SetBool("On", true);
  UserData::SetBool("Off", false);
  EXPECT_EQ(store->GetInt("-On", -1), 1);
  EXPECT_EQ(store->GetInt("-Off", -1), 0);
  EXPECT_EQ(store->List().size(), 2u);
}

TEST(UserDataWithoutStore, ReadsGiveDefaultsAndWritesAreDroppedWithALogLine) {
  std::vector<std::string> logged;
  // The sink is shared by the whole process and this one refers to a local vector, so the previous
  // sink must be put back before the test returns.
  auto previous = platform::SetLogSink([&](std::string_view line) { logged.emplace_back(line); });
  {
    // No settings are given, so this world exists but has no store to write to.
    platform::World::Options o;
    o.installSystems = false;
    platform::World world(o);
    UserData::SetInt("Coin", 5);
    UserData::SetBool("On", true);
    EXPECT_EQ(UserData::GetInt("Coin", 1000), 1000);
    EXPECT_TRUE(UserData::GetBool("On", true));
    EXPECT_FALSE(UserData::HasKey("Coin"));
    EXPECT_EQ(UserData::UserName(), "");
  }
  EXPECT_EQ(UserData::GetInt("Coin", 7), 7);  // no world at all
  UserData::SetInt("Coin", 5);
  platform::SetLogSink(previous);
  std::vector<std::string> dropped;
  for (const auto& line : logged) {
    // Counts only the lines about lost writes, so other log output does not disturb the total.
    if (line.find("dropped") != std::string::npos) dropped.push_back(line);
  }
  // Two writes in the world without a store and one after that world is gone; the reads add none.
  ASSERT_EQ(dropped.size(), 3u);
  EXPECT_NE(dropped[0].find("-Coin"), std::string::npos) << dropped[0];
  EXPECT_NE(dropped[1].find("-On"), std::string::npos) << dropped[1];
}

}  // namespace
