// The keys the story's older pieces keep in the save (existing saves hold exactly these), and the
// episode list of the core scene that tells the main manager where each episode is played.

#include <gtest/gtest.h>

#include "core/story_hooks.h"
#include "story/player_game_data.h"
#include "story/story_database.h"
#include "story_world.h"

namespace storytest {
namespace {

using story::PlayerGameData;

TEST_F(StoryWorld, PlayerGameDataKeepsItsEventListUnderItsKeysAndCachesFlagsOnly) {
  PlayerGameData::ResetCacthes();
  PlayerGameData::Events = {"door_open", "lamp"};
  PlayerGameData::Save();
  EXPECT_EQ(store->GetInt("-EventsCount", -1), 2);
  EXPECT_EQ(store->GetString("-EventSystem_E1_Name", ""), "lamp");
  PlayerGameData::Events.clear();
  PlayerGameData::Load();
  EXPECT_EQ(PlayerGameData::Events, (std::vector<std::string>{"door_open", "lamp"}));

  store->SetInt("-Seen", 1);
  EXPECT_TRUE(PlayerGameData::GetBool("Seen"));
  PlayerGameData::SetBool("Seen", false);
  EXPECT_FALSE(PlayerGameData::GetBool("Seen"));
  EXPECT_EQ(store->GetInt("-Seen", -1), 1);  // the cache never writes the save
  PlayerGameData::ResetCacthes();
  EXPECT_TRUE(PlayerGameData::GetBool("Seen"));
  EXPECT_EQ(store->GetInt("-EventsCount", -1), 0);
}

TEST_F(StoryWorld, StoryDatabaseNamesEachEpisodesSceneAndKeepsItsDoneFlagsUnderBareKeys) {
  platform::Object* holder = world->CreateObject("Story_Database");
  auto* database = holder->AddComponent<story::Story_Database>();
  database->Episodes = {{"Episode1", core::SceneEnum::Story_City, true}, {"Episode2", core::SceneEnum::GamePlay_1, true}};
  ASSERT_EQ(core::StoryHooks::Episodes(), database);
  EXPECT_EQ(database->EpisodeScene(1), core::SceneEnum::GamePlay_1);
  EXPECT_EQ(database->EpisodeScene(2), std::nullopt);
  EXPECT_EQ(database->EpisodeScene(-1), std::nullopt);
  database->DoneEpisode(1);
  database->DoneEpisode(9);
  EXPECT_EQ(store->GetInt("Episode2_story_episode_done", -1), 1);
  EXPECT_TRUE(database->Episodes[1].Done());
  EXPECT_FALSE(database->Episodes[0].Done());
  world->Destroy(holder);
  world->RunFrame(kFrame);
  EXPECT_EQ(core::StoryHooks::Episodes(), nullptr);
}

}  // namespace
}  // namespace storytest
