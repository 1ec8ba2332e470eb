// The story position: where it is saved, how ReachCheckPoint moves it at an episode's end and
// at the story's end, what the replay raises, recording into the checkpoint lists, and a saved
// position that the content no longer has.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../support/signal_watcher.h"
#include "story/checkpoint_data.h"
#include "story_world.h"
#include "street/environment/story_checkpoint.h"

namespace storytest {
namespace {

using Position = std::pair<int32_t, int32_t>;

class StoryDataTest : public StoryWorld {
 protected:
  // Episode first, checkpoint second. It goes through StoryData's accessors, so a test that needs
  // the raw saved values has to read the store instead.
  Position Now() { return {data().CurrentEpisode(), data().CurrentCheckPoint()}; }
};

TEST_F(StoryDataTest, EmptySaveStartsAtTheBeginningAndReachingWritesThePrefixedKey) {
  Load("Street");
  EXPECT_EQ(Now(), Position(0, 0));
  EXPECT_EQ(data().GetCurrentCheckpoint()->InGameTask, "task a0");
  data().ReachCheckPoint(false);
  // Read from the store itself, because UserData names the same key without the leading "-". The
  // default of -1 tells a key that was never written from a saved 0.
  EXPECT_EQ(store->GetInt("-S_Story_CurrentCheckPoint", -1), 1);
  EXPECT_EQ(store->GetInt("-S_Story_CurrentEpisode", -1), 0);
  EXPECT_EQ(data().GetCurrentCheckpoint()->EnvironmentIndex, 2);
  EXPECT_FLOAT_EQ(data().GetSpawnPos(), 4.5f);
}

// Each case saves a position, loads the scene over it and takes one step. Street has three
// checkpoints in its first episode and two in its second, so (0, 2) rolls over to (1, 0), while
// (1, 1) has no successor and stays.
TEST_F(StoryDataTest, ReachCheckPointAtEpisodeEndAndStoryEnd) {
  struct Case {
    const char* scene;
    Position from, to;
    bool end;
  };
  // IsEnd is judged on the position after the step: (1, 0) already expects true because the step
  // lands on (1, 1), the last one.
  for (const Case& c : {Case{"Street", {0, 1}, {0, 2}, false}, Case{"Street", {0, 2}, {1, 0}, false},
                        Case{"Street", {1, 0}, {1, 1}, true}, Case{"Street", {1, 1}, {1, 1}, true},
                        Case{"Single", {0, 2}, {0, 2}, true}}) {
    SCOPED_TRACE(std::string(c.scene) + " from (" + std::to_string(std::get<0>(c.from)) + ", " +
                 std::to_string(std::get<1>(c.from)) + ")");
    SavePosition(std::get<0>(c.from), std::get<1>(c.from));
    Load(c.scene);
    // Connected after Load, so it hears only the step below, and on the StoryData of the scene
    // just loaded.
    testsupport::SignalWatcher<int32_t, int32_t> reached(data().OnReachCheckPoint);
    // All cases share one log file, so each counts new lines from its own baseline.
    const size_t reports = AnalyticsLines().size();
    const auto eventsBefore = events().Events;
    data().ReachCheckPoint(false);
    EXPECT_EQ(Now(), c.to);
    EXPECT_EQ(data().IsEnd(), c.end);
    // Reported and announced even when the position stays at the story's end.
    EXPECT_EQ(reached.raises(), (std::vector<std::tuple<int32_t, int32_t>>{{c.to.first, c.to.second}}));
    const auto lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), reports + 1);
    // The position is logged as quoted strings: a step to (1, 0) must contain "parts":["1","0"].
    const std::string parts = "\"parts\":[\"" + std::to_string(std::get<0>(c.to)) + "\",\"" +
                              std::to_string(std::get<1>(c.to)) + "\"]";
    EXPECT_NE(lines.back().find(parts), std::string::npos) << lines.back();
    // Reaching a checkpoint replays nothing: the list stays as it was.
    EXPECT_EQ(events().Events, eventsBefore);
  }
}

// What the player raised stays raised past the checkpoint it was raised in.
TEST_F(StoryDataTest, ReachingWithReloadReplaysTheNewPosition) {
  SavePosition(0, 2);
  Load("Street");
  events().AddEvent("live_only", false);
  data().ReachCheckPoint(true);
  EXPECT_EQ(events().Events, (std::vector<std::string>{"a0", "a1", "a1b", "a2", "live_only"}));
}

// What the player raises is kept as it is raised: a restart mid-checkpoint, or after the next
// checkpoint, finds it raised; only a move back to or before its checkpoint drops it.
TEST_F(StoryDataTest, PlayersEventsOutliveARestartUntilThePositionMovesBackOverThem) {
  SavePosition(0, 1);
  Load("Street");
  events().AddEvent("tea_drunk", false);
  events().AddEvent("A0", false);  // authored already: replayed from the list, not kept twice
  Reopen();
  Load("Street");
  EXPECT_EQ(events().Events, (std::vector<std::string>{"a0", "tea_drunk"})) << "a restart mid-checkpoint";

  data().ReachCheckPoint(false);
  events().AddEvent("bought_oil", false);
  Reopen();
  Load("Street");
  EXPECT_EQ(Now(), Position(0, 2));
  EXPECT_EQ(events().Events, (std::vector<std::string>{"a0", "a1", "a1b", "tea_drunk", "bought_oil"}));

  data().Play(0, 2);  // the checkpoint played again: what was done in it goes, earlier stays
  EXPECT_EQ(events().Events, (std::vector<std::string>{"a0", "a1", "a1b", "tea_drunk"}));
  Reopen();
  Load("Street");
  EXPECT_EQ(events().Events, (std::vector<std::string>{"a0", "a1", "a1b", "tea_drunk"}));
  data().Play(0, 0);
  EXPECT_TRUE(events().Events.empty());
  EXPECT_EQ(store->GetString("-S_Story_PlayerEvents", "?"), "") << "nothing is left to replay";
}

TEST_F(StoryDataTest, EpisodeEventsTakeEarlierEpisodesWholeAndTheCurrentOneUpToTheCheckpoint) {
  Load("Street");
  // Episode B's entries are listed 1 then 0 and also hold one for a checkpoint it does not have.
  EXPECT_EQ(data().GetEpisodeEvents(1, 2), (std::vector<std::string>{"a0", "a1", "a1b", "a2", "b1", "b0"}));
  // The checkpoint is an exclusive bound: (1, 0) takes nothing from the second episode, and (0, 2)
  // below leaves out a2, which belongs to checkpoint 2 itself. Within an episode the authored
  // order is kept, hence b1 before b0 above.
  EXPECT_EQ(data().GetEpisodeEvents(1, 0), (std::vector<std::string>{"a0", "a1", "a1b", "a2"}));
  EXPECT_EQ(data().GetEpisodeEvents(0, 2), (std::vector<std::string>{"a0", "a1", "a1b"}));
  EXPECT_TRUE(data().GetEpisodeEvents(0, 0).empty());
}

TEST_F(StoryDataTest, DebugPositionIsReadFromTheFieldsButWritesGoToTheSave) {
  Load("Street");
  data().IsDebug = true;
  data().CurrentEpisodeD = 1;
  EXPECT_EQ(data().CurrentEpisode(), 1);
  EXPECT_FALSE(store->HasKey("-S_Story_CurrentEpisode")) << "starting the street writes no position";
  data().ReachCheckPoint(false);
  EXPECT_EQ(store->GetInt("-S_Story_CurrentEpisode", -1), 1);
  EXPECT_EQ(store->GetInt("-S_Story_CurrentCheckPoint", -1), 1);
}

// The counts hold the number of checkpoints of each episode, so no world is needed. A position
// past the content falls back to the nearest existing one before it: with counts 3, 0, 2 the saved
// (1, 0) finds its episode empty and becomes (0, 2).
TEST(StoryPosition, RepairKeepsPositionsTheContentHasAndOtherwiseTakesTheLastOneBefore) {
  struct Case {
    std::vector<int32_t> counts;
    Position saved, used;
  };
  const std::vector<int32_t> story = {3, 2};
  for (const Case& c : {Case{story, {0, 0}, {0, 0}}, Case{story, {1, 1}, {1, 1}},
                        Case{story, {0, 9}, {0, 2}},           // checkpoints removed from an episode
                        Case{story, {4, 0}, {1, 1}},           // an episode removed: the story's end
                        Case{story, {-1, 3}, {0, 0}},          // a broken save
                        Case{{3, 0, 2}, {1, 0}, {0, 2}},       // an episode left without checkpoints
                        Case{{}, {2, 2}, {0, 0}}}) {           // no story at all
    EXPECT_EQ(story::RepairPosition(c.counts, std::get<0>(c.saved), std::get<1>(c.saved)), c.used)
        << std::get<0>(c.saved) << ", " << std::get<1>(c.saved);
  }
}

TEST_F(StoryDataTest, SavedPositionTheContentNoLongerHasResumesAtItsLastCheckpointAndIsSaved) {
  SavePosition(7, 3);
  Load("Street");
  EXPECT_EQ(Now(), Position(1, 1));
  EXPECT_EQ(store->GetInt("-S_Story_CurrentEpisode", -1), 1);
  // The replay must use the repaired position; the saved (7, 3) matches no episode.
  EXPECT_EQ(events().Events, data().GetEpisodeEvents(1, 1));
  ASSERT_NE(data().GetCurrentCheckpoint(), nullptr);
  EXPECT_EQ(data().GetCurrentCheckpoint()->InGameTask, "task b1");
  // Play goes on from there.
  data().ReachCheckPoint(false);
  EXPECT_EQ(Now(), Position(1, 1));

  // Here the episode still exists, so only the checkpoint is cut back, from 40 to 2. Loading the
  // scene again is enough to have the save read anew.
  SavePosition(0, 40);
  Load("Street");
  EXPECT_EQ(Now(), Position(0, 2));
}

// The duplicate test compares normalised names across all checkpoints of the episode, but the list
// keeps the spelling it was given, trailing space included.
TEST(CheckPointDataRecording, RecordsOncePerEpisodeOnlyWhileRecording) {
  story::CheckPointData data;
  data.Name = "E";
  EXPECT_FALSE(data.AddEvent(0, "door_open"));
  EXPECT_TRUE(data.Datas.empty());
  data.Recording = true;
  EXPECT_TRUE(data.AddEvent(1, "door_open "));
  // Already recorded at checkpoint 1, spelled differently: nothing changes.
  EXPECT_FALSE(data.AddEvent(3, "Door_Open"));
  // Checkpoint 1 has an entry by now, so this name joins it; only the bell at checkpoint 3 makes a
  // second entry.
  EXPECT_TRUE(data.AddEvent(1, "lamp"));
  EXPECT_TRUE(data.AddEvent(3, "bell"));
  ASSERT_EQ(data.Datas.size(), 2u);
  EXPECT_EQ(data.Datas[0].Name, "E_C_1");
  EXPECT_EQ(data.Datas[0].Events, (std::vector<std::string>{"door_open ", "lamp"}));
  EXPECT_EQ(data.Datas[1].Name, "E_C_3");
  EXPECT_EQ(data.Datas[1].CheckPointIndex, 3);
  // The bound is exclusive here too: the bell recorded at checkpoint 3 shows up only when asking
  // for 4.
  EXPECT_EQ(data.GetEvents(3), (std::vector<std::string>{"door_open ", "lamp"}));
  EXPECT_EQ(data.GetEvents(4), (std::vector<std::string>{"door_open ", "lamp", "bell"}));
}

// A checkpoint names its time of day; one that names none plays by day. The street reads it with
// the rest of the checkpoint's rules.
TEST_F(StoryDataTest, ACheckpointsTimeOfDayIsReadAndDayWhenNotGiven) {
  const std::pair<int32_t, story::TimeOfDay> cases[] = {{0, story::TimeOfDay::Day}, {1, story::TimeOfDay::Night}};
  for (const auto& [checkpoint, time] : cases) {
    SCOPED_TRACE(checkpoint);
    Reopen();
    SavePosition(0, checkpoint);
    Load("Street");
    EXPECT_EQ(data().GetCurrentCheckpoint()->Time, time);
    EXPECT_EQ(street::CurrentCheckpointRules().Time, time);
  }
}

class RecordingTest : public StoryDataTest {
 protected:
  // Works on a private copy, since the write-back changes the asset files. The base constructor
  // has already opened a world over the shared fixtures, so the new folder counts only after
  // Reopen.
  RecordingTest() {
    std::filesystem::copy(std::filesystem::path(KUCHEH_TEST_DATA_DIR) / "story", folder() / "assets",
                          std::filesystem::copy_options::recursive);
    UseAssets(folder() / "assets");
    Reopen();
  }
  // The switch outlives the fixture, so it is turned off here, even when a test ends early, to
  // keep later tests from writing.
  ~RecordingTest() override { story::SetRecordingWritesBack(false); }
  std::string EventsFile() {
    std::ifstream in(folder() / "assets" / "story" / "A_Events.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(RecordingTest, RecordedEventsStayInMemoryUnlessTheRunAsksForTheWriteBack) {
  SavePosition(0, 1);
  Load("Street");
  data().Episodes[0].Data.Recording = true;
  const std::string before = EventsFile();
  events().AddEvent("new_in_memory", false);
  // The position is (0, 1), so the event is filed under checkpoint 1 and is visible from 2 on.
  EXPECT_EQ(data().Episodes[0].Data.GetEvents(2).back(), "new_in_memory");
  EXPECT_EQ(EventsFile(), before);

  story::SetRecordingWritesBack(true);
  events().AddEvent("written_back", false);
  const std::string after = EventsFile();
  // The write-back stores the whole list, so the event recorded before the switch was turned on
  // reaches the file as well.
  EXPECT_NE(after.find("\"new_in_memory\""), std::string::npos);
  EXPECT_NE(after.find("\"written_back\""), std::string::npos);
  // The file is still a list the game reads: a new run replays the recorded events.
  Reopen();
  // Checkpoint 1 is replayed only from position (0, 2) on. The reopened world has lost the old
  // memory, so the two new names can come only from the file.
  SavePosition(0, 2);
  Load("Street");
  EXPECT_EQ(events().Events, (std::vector<std::string>{"a0", "a1", "a1b", "new_in_memory", "written_back"}));
}

}  // namespace
}  // namespace storytest
