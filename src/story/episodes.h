#pragma once

// The menu's view of the story: the episodes with their names, the positions at which each
// begins and counts as finished, and their finished flags; the continue and new-episode actions.
// One copy sits in the menu and one in the story street (the episode end scripts mark episodes
// finished through it); both read the story asset and the same saved position as the story data.
//
// When it starts it corrects a first run of episode 1: a player already at (or past) the start
// of the second episode has finished the first, whatever its flag says.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"

namespace story {

class Episodes : public platform::Component, public platform::Singleton<Episodes> {
 public:
  struct Episode {
    std::string Name;      // part of the finished flag's key
    std::string FarsiName; // the display name, ready for display
    int32_t UnlockEpisodeIndex = 0;
    int32_t UnlockCheckpointIndex = 0;
    int32_t PlayEpisodeIndex = 0;
    int32_t PlayCheckpointIndex = 0;
    int32_t EndEpisodeIndex = 0;
    int32_t EndCheckpointIndex = 0;

    bool IsDone() const;
    void SetIsDone(bool value) const;

    static void Describe(platform::FieldList<Episode>& f) {
      f.Field("Name", &Episode::Name);
      f.Field("FarsiName", &Episode::FarsiName);
      f.Field("UnlockEpisodeIndex", &Episode::UnlockEpisodeIndex);
      f.Field("UnlockCheckpointIndex", &Episode::UnlockCheckpointIndex);
      f.Field("PlayEpisodeIndex", &Episode::PlayEpisodeIndex);
      f.Field("PlayCheckpointIndex", &Episode::PlayCheckpointIndex);
      f.Field("EndEpisodeIndex", &Episode::EndEpisodeIndex);
      f.Field("EndCheckpointIndex", &Episode::EndCheckpointIndex);
    }
  };

  struct EpisodeState {
    int32_t episodeIndex = 0;
    bool IsNew = false;         // the position is exactly the start of an episode
    std::string FarsiName;
    bool IsLastEpisode = false; // the whole story has been finished
  };

  std::string Story = "story/Story";
  bool IsDebug = false;
  int32_t CurrentEpisodeD = 0;
  int32_t CurrentCheckPointD = 0;

  // Read from the story asset.
  std::string SaveName;
  std::vector<Episode> GameEpisodes;

  int32_t CurrentEpisode() const;
  void SetCurrentEpisode(int32_t value);
  int32_t CurrentCheckPoint() const;
  void SetCurrentCheckPoint(int32_t value);
  // Written at every start, never read; kept under its key.
  void SetIsFirstInited(bool value);

  EpisodeState GetCurrentEpisode() const;
  void OnContuneGameClick();
  void StartNewEpisode(int32_t index);
  // Marks an episode finished (the episode end scripts); an index outside the list is logged.
  void SetEpisodeDone(int32_t index);
  // An episode is open once the one before it is finished; the first always is.
  bool IsLocked(int32_t index) const;

  void OnCreated() override;
  void OnStarted() override;

  static void Describe(platform::TypeBuilder<Episodes>& t);

 private:
  // The saved position moved onto the content (story_data.h says how).
  std::pair<int32_t, int32_t> Position() const;
  std::vector<int32_t> checkpointCounts_;
};

}  // namespace story
