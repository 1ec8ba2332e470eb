#pragma once

// The story scene's progress store. The player's whole story progress is one saved position,
// an episode index and a checkpoint index; everything else (which doors are open, who stands
// where) is story events (event_manager.h). When the story scene starts, the events of every
// checkpoint before the position are replayed as automatic events, then the events the player
// raised beyond them (kept_events.h, kept in the save as they are raised), so the street takes
// the state it had when the player left it, mid-checkpoint included.
//
// The episodes, their checkpoints (task text, environment, spawn place) and their event lists
// are data assets named by the story asset (assets/story/Story.json).
//
// The replay happens when the component is first enabled, which in a freshly loaded scene comes
// after every component was created and before any starts: the event triggers that read the
// list once at their start always find it filled, wherever they sit in the scene.
//
// A saved position the content no longer has (an update removed an episode or checkpoints) is
// moved to the last checkpoint that still exists at or before it (RepairPosition), logged and
// saved, so the player resumes as near as possible to where they were and never past it.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/signal.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"
#include "story/checkpoint_data.h"
#include "story/time_of_day.h"

namespace story {

// The position to use for a saved (episode, checkpoint), given each episode's checkpoint count.
// Positions the content has come back unchanged; see the header comment for the others.
std::pair<int32_t, int32_t> RepairPosition(const std::vector<int32_t>& checkpointCounts, int32_t episode,
                                           int32_t checkpoint);

class StoryData : public platform::Component, public platform::Singleton<StoryData> {
 public:
  struct Episode {
    struct CheckPoint {
      std::string VisualName;  // "index : Name", kept so by the content check
      std::string Name;
      std::string InGameTask;  // the task board's line while this checkpoint is current
      bool SpawnCustomPos = false;
      float CustomX = 0;
      int32_t EnvironmentIndex = 0;
      bool CantRun = false;
      TimeOfDay Time = TimeOfDay::Day;  // the sky over the street while this checkpoint is current

      static void Describe(platform::FieldList<CheckPoint>& f) {
        f.Field("VisualName", &CheckPoint::VisualName);
        f.Field("Name", &CheckPoint::Name);
        f.Field("InGameTask", &CheckPoint::InGameTask);
        f.Field("SpawnCustomPos", &CheckPoint::SpawnCustomPos);
        f.Field("CustomX", &CheckPoint::CustomX);
        f.Field("EnvironmentIndex", &CheckPoint::EnvironmentIndex);
        f.Field("CantRun", &CheckPoint::CantRun);
        f.Field("TimeOfDay", &CheckPoint::Time);
      }
    };

    std::string Name;
    std::vector<CheckPoint> CheckPoints;
    std::string DataAsset;  // "Data": the path of the episode's CheckPointData asset
    CheckPointData Data;    // read from DataAsset
    platform::Json comment; // the plain texts of the display-ready task lines

    std::vector<std::string> GetAllEvents() const { return Data.AllEvents(); }
    // Kept under its key for old saves; nothing reads it.
    int32_t currentCheckPoint() const;
    void setCurrentCheckPoint(int32_t value);

    static void Describe(platform::FieldList<Episode>& f) {
      f.Field("Name", &Episode::Name);
      f.Field("CheckPoints", &Episode::CheckPoints);
      f.AssetField("Data", &Episode::DataAsset, {".json"});
      f.Field("comment", &Episode::comment);
    }
  };

  std::string Story = "story/Story";  // the story asset
  bool IsDebug = false;
  int32_t CurrentEpisodeD = 0;
  int32_t CurrentCheckPointD = 0;

  // Read from the story asset.
  std::string SaveName;
  std::vector<Episode> Episodes;

  // (episode, checkpoint) of the checkpoint just reached.
  platform::Signal<int32_t, int32_t> OnReachCheckPoint;

  int32_t CurrentEpisode() const;
  void SetCurrentEpisode(int32_t value);
  int32_t CurrentCheckPoint() const;
  void SetCurrentCheckPoint(int32_t value);

  // Moves the position (dropping what the player raised from there on) and replays it.
  void Play(int32_t episode, int32_t checkpoint);
  void ReachCheckPoint(bool loadNextCheckpoint);
  std::vector<std::string> GetEpisodeEvents(int32_t episodeIndex, int32_t checkpointIndex) const;
  // Null when the story has no checkpoint there (content that failed to load).
  const Episode::CheckPoint* GetCurrentCheckpoint() const;
  float GetSpawnPos() const;
  // Records a new event into the episode's list while it is being recorded (authoring).
  void AddEvent(const std::string& name);
  // Keeps an event the player raised in the save, at the current checkpoint (kept_events.h).
  // False when the save refused it.
  bool KeepEvent(const std::string& name);
  bool IsEnd() const;

  std::string EpisodeKey() const { return SaveName + "_Story_CurrentEpisode"; }
  std::string CheckPointKey() const { return SaveName + "_Story_CurrentCheckPoint"; }

  void OnCreated() override;
  void OnEnabled() override;

  static void Describe(platform::TypeBuilder<StoryData>& t);

 private:
  void RecordIntoAsset(Episode& episode);
  // The street's events for a position: the authored ones before it, then the kept ones.
  void Replay(int32_t episode, int32_t checkpoint);
  // Episode and checkpoint in one stored change.
  bool StorePosition(int32_t episode, int32_t checkpoint);
  bool replayed_ = false;
  bool toldInMemory_ = false;
};

}  // namespace story
