#include "story/episodes.h"

#include "conversation/question_marks.h"
#include "core/main_manager.h"
#include "core/settings_access.h"
#include "core/user_data.h"
#include "platform/log.h"
#include "platform/world.h"
#include "story/kept_events.h"
#include "story/story_content.h"

namespace story {

KUCHEH_COMPONENT(Episodes);

// An episode named "Ep1" uses the key "Episodes-Ep1IsDone". Renaming an episode in the content
// therefore leaves its old flag behind and starts it as unfinished.
bool Episodes::Episode::IsDone() const { return core::UserData::GetBool("Episodes-" + Name + "IsDone", false); }
// Const because it changes user data, not the Episode, which lets OnStarted call it through const
// references.
void Episodes::Episode::SetIsDone(bool value) const { core::UserData::SetBool("Episodes-" + Name + "IsDone", value); }

void Episodes::Describe(platform::TypeBuilder<Episodes>& t) {
  t.AssetField("Story", &Episodes::Story, {".json"});
  t.Field("IsDebug", &Episodes::IsDebug);
  t.Field("CurrentEpisodeD", &Episodes::CurrentEpisodeD);
  t.Field("CurrentCheckPointD", &Episodes::CurrentCheckPointD);
  t.Operation("OnContuneGameClick", &Episodes::OnContuneGameClick);
  t.Operation("StartNewEpisode", &Episodes::StartNewEpisode);
  t.Operation("SetEpisodeDone", &Episodes::SetEpisodeDone);
}

// While IsDebug is set the position comes from the D fields, so a value saved by the setters is
// not what the getters return.
int32_t Episodes::CurrentEpisode() const {
  return IsDebug ? CurrentEpisodeD : core::UserData::GetInt(SaveName + "_Story_CurrentEpisode", 0);
}
void Episodes::SetCurrentEpisode(int32_t value) { core::UserData::SetInt(SaveName + "_Story_CurrentEpisode", value); }
int32_t Episodes::CurrentCheckPoint() const {
  return IsDebug ? CurrentCheckPointD : core::UserData::GetInt(SaveName + "_Story_CurrentCheckPoint", 0);
}
void Episodes::SetCurrentCheckPoint(int32_t value) {
  core::UserData::SetInt(SaveName + "_Story_CurrentCheckPoint", value);
}
void Episodes::SetIsFirstInited(bool value) { core::UserData::SetBool("Episodes-IsFirstInited", value); }

void Episodes::OnCreated() {
  Claim();
  StoryContent content;
  std::vector<StoryData::Episode> storyEpisodes;
  LoadStoryOrLog(world().resources(), Story, content, storyEpisodes, "Episodes");
  SaveName = content.SaveName;
  GameEpisodes = content.GameEpisodes;
  checkpointCounts_ = CheckpointCounts(storyEpisodes);
  // `flag` is called with each episode's index. The list is built whenever a probe function runs,
  // so it shows the flags as they are then, not as they were at creation.
  auto perEpisode = [this](auto flag) {
    platform::Json list = platform::Json::MakeArray();
    for (int32_t i = 0; i < static_cast<int32_t>(GameEpisodes.size()); ++i) list.Push(platform::Json(flag(i)));
    return list;
  };
  Probe("episodes.locked", [this, perEpisode] { return perEpisode([this](int32_t i) { return IsLocked(i); }); });
  Probe("episodes.done", [this, perEpisode] { return perEpisode([this](int32_t i) { return GameEpisodes[i].IsDone(); }); });
}

void Episodes::OnStarted() {
  // The finished flags this start works out are one change.
  auto change = core::settings::Transaction();
  const auto [a, b] = Position();
  if (GameEpisodes.size() >= 2) {
    const Episode& e = GameEpisodes[1];
    if ((a == e.UnlockEpisodeIndex && b == e.UnlockCheckpointIndex) || e.UnlockEpisodeIndex < a) {
      GameEpisodes[0].SetIsDone(true);
    }
  } else {
    platform::Log("Episodes: fewer than two episodes; no first-run correction");
  }
  // The same for every episode, by its own end position: a player who has reached the point at
  // which an episode counts as finished has finished it, even one who went on past it within a
  // single visit to the street (where the start of the next episode alone would be missed).
  for (const Episode& g : GameEpisodes) {
    if (a > g.EndEpisodeIndex || (a == g.EndEpisodeIndex && b >= g.EndCheckpointIndex)) g.SetIsDone(true);
  }
  SetIsFirstInited(true);
  change.Commit();
}

std::pair<int32_t, int32_t> Episodes::Position() const {
  const int32_t e = CurrentEpisode(), c = CurrentCheckPoint();
  // Without the story's checkpoints (content that failed to read) the position is taken as it is.
  if (checkpointCounts_.empty()) return {e, c};
  return RepairPosition(checkpointCounts_, e, c);
}

// An exact match with an episode's start wins over everything else, and the first match in list
// order is taken. Then the index returned is the place in GameEpisodes; otherwise it is the
// story's own episode index, which may lie outside that list.
Episodes::EpisodeState Episodes::GetCurrentEpisode() const {
  const auto [episode, checkpoint] = Position();
  for (int32_t i = 0; i < static_cast<int32_t>(GameEpisodes.size()); ++i) {
    const Episode& g = GameEpisodes[i];
    if (g.UnlockEpisodeIndex == episode && g.UnlockCheckpointIndex == checkpoint) return {i, true, g.FarsiName, false};
  }
  if (GameEpisodes.empty()) return {episode, false, "", false};
  const Episode& last = GameEpisodes.back();
  // This needs the exact end position of the last episode, and is reached only when no episode
  // starts at that position.
  const bool isLast = last.EndEpisodeIndex == episode && last.EndCheckpointIndex == checkpoint;
  // The story's episode index doubles as the menu's; one the menu does not list shows no name.
  const bool listed = episode >= 0 && episode < static_cast<int32_t>(GameEpisodes.size());
  return {episode, false, listed ? GameEpisodes[episode].FarsiName : "", isLast};
}

void Episodes::OnContuneGameClick() {
  if (core::MainManager* manager = core::MainManager::Instance()) {
    manager->PlayStory();
  } else {
    platform::Log("Episodes: no main manager; the story cannot start");
  }
}

// The new position and the drop of what the player did from there on are one change: a replayed
// episode offers its purchases, its talks and its questions again.
void Episodes::StartNewEpisode(int32_t index) {
  auto change = core::settings::Transaction();
  KeptEvents::DropFrom(SaveName, index, 0);
  conversation::ResetQuestionMarksFrom(index, 0);
  SetCurrentEpisode(index);
  SetCurrentCheckPoint(0);
  if (!change.Commit()) {
    platform::Log("Episodes: episode " + std::to_string(index) + " could not be started: the save refused it");
    return;
  }
  CurrentEpisodeD = index;
  CurrentCheckPointD = 0;
  OnContuneGameClick();
}

void Episodes::SetEpisodeDone(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(GameEpisodes.size())) {
    platform::Log("Episodes: no episode " + std::to_string(index) + " to mark finished");
    return;
  }
  GameEpisodes[index].SetIsDone(true);
}

// Index 0 and below are open. In a list of three, index 3 still has a predecessor and follows the
// last episode's flag, while 4 is locked. With an empty list index 1 is locked as well, so the
// subscript below stays in range.
bool Episodes::IsLocked(int32_t index) const {
  if (index <= 0) return false;
  if (index > static_cast<int32_t>(GameEpisodes.size())) return true;
  return !GameEpisodes[index - 1].IsDone();
}

}  // namespace story
