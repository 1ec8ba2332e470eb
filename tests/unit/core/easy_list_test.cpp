// The saved easy list: what it writes, what the next run reads back, its instance and callback.

#include "core/easy_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/object.h"
#include "store_world.h"
#include "../support/frames.h"

namespace {

using core::EasyList;
using Strings = std::vector<std::string>;

class EasyListTest : public coretest::StoreWorld {
 protected:
  // The extras have to be set before the frame runs, because that is when they are appended.
  EasyList* Start(Strings additional) {
    auto* list = world->CreateObject("Teams")->AddComponent<EasyList>();
    list->AdditionalTeams = std::move(additional);
    world->RunFrame(kFrame);
    return list;
  }
};

TEST_F(EasyListTest, AddTeamSavesTheWholeListAndTheNextStartAppendsTheExtrasAgain) {
  EasyList* list = Start({"a"});
  EXPECT_EQ(list->Teams, (Strings{"a"}));
  list->AddTeam("b");
  EXPECT_EQ(store->GetInt("EasyListC", -1), 2);
  EXPECT_EQ(store->GetString("EL-0", "?"), "a");
  EXPECT_EQ(store->GetString("EL-1", "?"), "b");

  Reopen();
  // The save holds a and b, and the extras are appended without looking for duplicates, so a
  // appears twice.
  EXPECT_EQ(Start({"a"})->Teams, (Strings{"a", "b", "a"}));
}

TEST_F(EasyListTest, AuthoredExtrasComeFromTheScene) {
  std::string error;
  ASSERT_TRUE(world->LoadSceneNow("EasyListScene", platform::LoadMode::Replace, &error)) << error;
  world->RunFrame(kFrame);
  ASSERT_NE(EasyList::Instance(), nullptr);
  EXPECT_EQ(EasyList::Instance()->Teams, (Strings{"a"}));
}

TEST_F(EasyListTest, ShorterSaveLeavesHigherKeysButReadsOnlyTheCount) {
  store->SetInt("EasyListC", 3);
  store->SetString("EL-0", "x");
  store->SetString("EL-1", "y");
  store->SetString("EL-2", "z");
  // Lies past the saved count of 3, so it must not be read even though the key exists.
  store->SetString("EL-3", "stale");
  EasyList* list = Start({});
  EXPECT_EQ(list->Teams, (Strings{"x", "y", "z"}));
  EXPECT_EQ(EasyList::Count(), 3);
  EXPECT_EQ(EasyList::GetName(1), "y");
  // An index past the end gives an empty name and no fault.
  EXPECT_EQ(EasyList::GetName(9), "");
}

TEST_F(EasyListTest, OnAddTeamIsRaisedAfterTheSaveUntilUnsubscribed) {
  EasyList* list = Start({});
  std::vector<int> countsSeen;
  // Reads the save at the moment of the raise: the new count is already there.
  platform::Connection counting =
      list->OnAddTeam.Connect([&] { countsSeen.push_back(store->GetInt("EasyListC", -1)); });
  list->AddTeam("b");
  counting.Disconnect();
  // Added after the disconnect: the list grows to 2, but countsSeen keeps its single 1.
  list->AddTeam("c");
  EXPECT_EQ(countsSeen, (std::vector<int>{1}));
  EXPECT_EQ(EasyList::Count(), 2);
}

TEST_F(EasyListTest, IsEasyMatchesExactlyAndCaseSensitively) {
  EasyList* list = Start({"Team"});
  EXPECT_TRUE(list->IsEasy("Team"));
  EXPECT_FALSE(list->IsEasy("team"));
  EXPECT_FALSE(list->IsEasy("Team "));
  EXPECT_FALSE(list->IsEasy(""));
}

TEST_F(EasyListTest, InstanceIsClearedOnlyByItsOwnDestruction) {
  auto* first = world->CreateObject("First")->AddComponent<EasyList>();
  EXPECT_EQ(EasyList::Instance(), first);
  // The newest component takes over the instance as soon as it is added, without a frame being
  // run.
  auto* second = world->CreateObject("Second")->AddComponent<EasyList>();
  EXPECT_EQ(EasyList::Instance(), second);
  world->Destroy(&first->object());
  world->CommitDestroys();
  // The first one is gone, but the instance was no longer its own, so it stays on the second.
  EXPECT_EQ(EasyList::Instance(), second);
  world->Destroy(&second->object());
  world->CommitDestroys();
  EXPECT_EQ(EasyList::Instance(), nullptr);
}

}  // namespace
