// The menu's episode list: the first-run correction of the finished flags, the locks, where
// the story stands as the menu reads it, and what starting an episode again clears.

#include <gtest/gtest.h>

#include "core/user_data.h"
#include "story/episodes.h"
#include "story_world.h"

namespace storytest {
namespace {

using story::Episodes;

class EpisodesTest : public StoryWorld {
 protected:
  Episodes& list() { return *Episodes::Instance(); }
  bool Done(int i) { return list().GameEpisodes[i].IsDone(); }
};

TEST_F(EpisodesTest, FinishedFlagsAreCorrectedFromThePositionAtEveryStart) {
  struct Case {
    int32_t episode, checkpoint;
    bool firstDone, secondDone;
  };
  // A: (0,0)..(0,2), ends at B's start (1,0); B: (1,0)..(1,1), ends at (1,1).
  for (const Case& c : {Case{0, 0, false, false}, Case{0, 2, false, false}, Case{1, 0, true, false},
                        // Past the second episode's start within one visit: still finished.
                        Case{1, 1, true, true}}) {
    SCOPED_TRACE(std::to_string(c.episode) + ", " + std::to_string(c.checkpoint));
    Reopen();
    SavePosition(c.episode, c.checkpoint);
    Load("Street");
    EXPECT_EQ(Done(0), c.firstDone);
    EXPECT_EQ(Done(1), c.secondDone);
    EXPECT_EQ(store->GetInt("-Episodes-IsFirstInited", 0), 1);
    EXPECT_EQ(store->GetInt("-Episodes-AIsDone", -1), c.firstDone ? 1 : -1);
  }
}

TEST_F(EpisodesTest, FlagsOnlyEverBecomeTrue) {
  SavePosition(1, 0);
  Load("Street");
  ASSERT_TRUE(Done(0));
  // Starting the first episode again keeps it finished (and B open).
  list().GameEpisodes[0].SetIsDone(true);
  SavePosition(0, 0);
  Load("Street");
  EXPECT_TRUE(Done(0));
  EXPECT_FALSE(list().IsLocked(1));
}

TEST_F(EpisodesTest, AnEpisodeIsOpenOnceTheOneBeforeIsFinished) {
  Load("Street");
  EXPECT_FALSE(list().IsLocked(0));
  EXPECT_TRUE(list().IsLocked(1));
  list().SetEpisodeDone(0);
  EXPECT_FALSE(list().IsLocked(1));
  // Beyond the list: locked, and marking it is refused.
  EXPECT_TRUE(list().IsLocked(5));
  list().SetEpisodeDone(7);
  EXPECT_EQ(world->states().Read("episodes.done"), platform::Json(platform::Json::Items{platform::Json(true), platform::Json(false)}));
}

TEST_F(EpisodesTest, CurrentEpisodeAsTheMenuSeesIt) {
  struct Case {
    int32_t episode, checkpoint;
    int32_t index;
    bool isNew, isLast;
    const char* name;
  };
  for (const Case& c : {Case{0, 0, 0, true, false, "a"}, Case{0, 1, 0, false, false, "a"},
                        Case{1, 0, 1, true, false, "b"}, Case{1, 1, 1, false, true, "b"},
                        // A position the content lost is read where the story resumes.
                        Case{9, 9, 1, false, true, "b"}}) {
    SCOPED_TRACE(std::to_string(c.episode) + ", " + std::to_string(c.checkpoint));
    SavePosition(c.episode, c.checkpoint);
    Load("Street");
    const Episodes::EpisodeState state = list().GetCurrentEpisode();
    EXPECT_EQ(state.episodeIndex, c.index);
    EXPECT_EQ(state.IsNew, c.isNew);
    EXPECT_EQ(state.IsLastEpisode, c.isLast);
    EXPECT_EQ(state.FarsiName, c.name);
  }
}

// The fixture's question sets: "ina" asked at (0, 1), "inb" at (1, 1).
TEST_F(EpisodesTest, StartingAnEpisodeAgainClearsTheQuestionsOfItAndOfTheEpisodesAfter) {
  auto ask = [] {
    for (const char* key : {"ina-0-Used", "inb-0-Used", "inb-1-Used"}) core::UserData::SetBool(key, true);
  };
  auto asked = [this] {
    return std::vector<bool>{store->HasKey("-ina-0-Used"), store->HasKey("-inb-0-Used"), store->HasKey("-inb-1-Used")};
  };
  SavePosition(1, 1);
  Load("Street");
  ask();
  list().StartNewEpisode(1);
  EXPECT_EQ(asked(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(store->GetInt("-S_Story_CurrentEpisode", -1), 1);
  ask();
  list().StartNewEpisode(0);
  EXPECT_EQ(asked(), (std::vector<bool>{false, false, false}));
  // A move of the position clears only what lies at or after it.
  ask();
  data().Play(0, 2);
  EXPECT_EQ(asked(), (std::vector<bool>{true, false, false}));
  data().Play(0, 1);
  EXPECT_EQ(asked(), (std::vector<bool>{false, false, false}));
}

}  // namespace
}  // namespace storytest
