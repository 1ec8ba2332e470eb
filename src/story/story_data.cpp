/*
 * Keeps the player's place in the story and rebuilds the event list from it. OnCreated loads the
 * episodes and SaveName, which the storage keys need, and OnEnabled then repairs the stored
 * position and replays it once. From there ReachCheckPoint steps forward and Play jumps, both
 * storing episode and checkpoint together. Replay is the shared last step, refilling the event
 * manager from the authored lists and then the kept events. The getters switch to the two D fields
 * under IsDebug, so code that moves the position updates those as well.
 */
#include "story/story_data.h"

#include <array>
#include <fstream>

#include "conversation/question_marks.h"
#include "core/settings_access.h"
#include "core/user_data.h"
#include "online/event_collector.h"
#include "platform/log.h"
#include "platform/world.h"
#include "story/event_manager.h"
#include "story/kept_events.h"
#include "story/story_content.h"

std::span<const char* const> platform::EnumNames<story::TimeOfDay>::Get() {
  // Entry i names the enum value i, so the order must follow TimeOfDay. The returned span does not
  // own the names, hence static storage.
  static constexpr std::array<const char*, 3> kNames{"Day", "Evening", "Night"};
  return kNames;
}

namespace story {

KUCHEH_COMPONENT(StoryData);

// With counts {3, 0, 2}, (0, 7) gives (0, 2), (1, 0) falls back over the empty episode to (0, 2),
// and (5, 0) gives (2, 1). Negative input, or a story with no checkpoints at all, gives (0, 0), so
// callers must still check that the result exists.
std::pair<int32_t, int32_t> RepairPosition(const std::vector<int32_t>& counts, int32_t episode, int32_t checkpoint) {
  if (episode < 0 || checkpoint < 0) return {0, 0};
  // Past the last episode: the story's end point, the last checkpoint of the last episode.
  if (episode >= static_cast<int32_t>(counts.size())) {
    episode = static_cast<int32_t>(counts.size()) - 1;
    checkpoint = INT32_MAX;
  }
  // Walk back to the nearest episode that has checkpoints at all.
  for (int32_t e = episode; e >= 0; --e) {
    if (counts[e] <= 0) {
      // The old index means nothing in an earlier episode; the largest value makes the min below
      // pick that episode's last checkpoint.
      checkpoint = INT32_MAX;
      continue;
    }
    return {e, std::min(checkpoint, counts[e] - 1)};
  }
  return {0, 0};
}

// The key is the episode's Name with the suffix joined directly, without SaveName, so renaming an
// episode loses its stored value.
int32_t StoryData::Episode::currentCheckPoint() const { return core::UserData::GetInt(Name + "currentCheckPoint", 0); }
void StoryData::Episode::setCurrentCheckPoint(int32_t value) { core::UserData::SetInt(Name + "currentCheckPoint", value); }

void StoryData::Describe(platform::TypeBuilder<StoryData>& t) {
  t.AssetField("Story", &StoryData::Story, {".json"});
  t.Field("IsDebug", &StoryData::IsDebug);
  t.Field("CurrentEpisodeD", &StoryData::CurrentEpisodeD);
  t.Field("CurrentCheckPointD", &StoryData::CurrentCheckPointD);
  t.Operation("ReachCheckPoint", &StoryData::ReachCheckPoint);
  t.Operation("Play", std::function<void(StoryData&, const platform::Json&)>([](StoryData& s, const platform::Json& j) {
    // {"episode": e, "checkpoint": c}, for scripts that jump to a place in the story.
    const platform::Json* e = j.Find("episode");
    const platform::Json* c = j.Find("checkpoint");
    if (!e || !c || !e->IsInteger() || !c->IsInteger()) {
      platform::Log("StoryData: Play needs {\"episode\": n, \"checkpoint\": n}");
      return;
    }
    s.Play(static_cast<int32_t>(e->AsNumber()), static_cast<int32_t>(c->AsNumber()));
  }));
}

// Under IsDebug the position is read from the fields, while the setters still write to the save.
int32_t StoryData::CurrentEpisode() const {
  return IsDebug ? CurrentEpisodeD : core::UserData::GetInt(EpisodeKey(), 0);
}
void StoryData::SetCurrentEpisode(int32_t value) { core::UserData::SetInt(EpisodeKey(), value); }
int32_t StoryData::CurrentCheckPoint() const {
  return IsDebug ? CurrentCheckPointD : core::UserData::GetInt(CheckPointKey(), 0);
}
void StoryData::SetCurrentCheckPoint(int32_t value) { core::UserData::SetInt(CheckPointKey(), value); }

bool StoryData::StorePosition(int32_t episode, int32_t checkpoint) {
  auto change = core::settings::Transaction();
  SetCurrentEpisode(episode);
  SetCurrentCheckPoint(checkpoint);
  return change.Commit();
}

void StoryData::OnCreated() {
  Claim();
  StoryContent content;
  LoadStoryOrLog(world().resources(), Story, content, Episodes, "StoryData");
  // Both position keys begin with SaveName, so the position must not be read before this.
  SaveName = content.SaveName;
  Probe("story.episode", [this] { return platform::Json(static_cast<int64_t>(CurrentEpisode())); });
  Probe("story.checkpoint", [this] { return platform::Json(static_cast<int64_t>(CurrentCheckPoint())); });
  Probe("story.task", [this] {
    const Episode::CheckPoint* cp = GetCurrentCheckpoint();
    return cp ? platform::Json(cp->InGameTask) : platform::Json();
  });
}

void StoryData::OnEnabled() {
  // Enabling the component again must not replay: that would clear the event list and rebuild it
  // in the middle of play.
  if (replayed_) return;
  replayed_ = true;
  const int32_t episode = CurrentEpisode(), checkpoint = CurrentCheckPoint();
  auto [e, c] = RepairPosition(CheckpointCounts(Episodes), episode, checkpoint);
  if (e != episode || c != checkpoint) {
    platform::Log("StoryData: the saved position (" + std::to_string(episode) + ", " + std::to_string(checkpoint) +
                  ") is not in the story any more; continuing from (" + std::to_string(e) + ", " +
                  std::to_string(c) + ")");
    StorePosition(e, c);
  }
  // Replay and not Play, because Play would drop the events kept at the current checkpoint, which
  // a resumed game needs.
  Replay(e, c);
}

// A move of the position: what the player raised at the new checkpoint or after it, and the
// questions asked there, are dropped in the same change, so the checkpoint plays again as it
// first did.
void StoryData::Play(int32_t episode, int32_t checkpoint) {
  {
    auto change = core::settings::Transaction();
    KeptEvents::DropFrom(SaveName, episode, checkpoint);
    conversation::ResetQuestionMarksFrom(episode, checkpoint);
    SetCurrentEpisode(episode);
    SetCurrentCheckPoint(checkpoint);
    change.Commit();
  }
  Replay(episode, checkpoint);
}

void StoryData::Replay(int32_t episode, int32_t checkpoint) {
  std::vector<std::string> events = GetEpisodeEvents(episode, checkpoint);
  CurrentEpisodeD = episode;
  CurrentCheckPointD = checkpoint;
  GameEvents::EventManager* manager = GameEvents::EventManager::Instance();
  if (!manager) {
    platform::Log("StoryData: no event manager; nothing replayed");
    return;
  }
  // The list is emptied first, so a jump backwards leaves no events from later checkpoints behind.
  manager->ReplaceEvents({});
  for (const std::string& e : events) manager->AddEvent(e, true);
  // Then what the player did beyond the authored lists, in the order it was done.
  for (const KeptEvents::Event& kept : KeptEvents::Read(SaveName)) {
    // A kept event may also stand in the authored lists just added; it is then skipped and keeps
    // its authored place in the order.
    if (!manager->IsExistEvent(kept.name)) manager->AddEvent(kept.name, true);
  }
}

// Position (2, 1) takes all events of episodes 0 and 1, then what episode 2's data gives for
// checkpoint 1. Later episodes add nothing.
std::vector<std::string> StoryData::GetEpisodeEvents(int32_t episodeIndex, int32_t checkpointIndex) const {
  std::vector<std::string> out;
  for (int32_t i = 0; i < static_cast<int32_t>(Episodes.size()); ++i) {
    if (i < episodeIndex) {
      auto all = Episodes[i].GetAllEvents();
      out.insert(out.end(), all.begin(), all.end());
    } else if (i == episodeIndex) {
      auto some = Episodes[i].Data.GetEvents(checkpointIndex);
      out.insert(out.end(), some.begin(), some.end());
    }
  }
  return out;
}

// With counts {3, 2}, (0, 1) moves to (0, 2), (0, 2) to (1, 0), and (1, 1) stays, yet is still
// stored, reported and raised.
void StoryData::ReachCheckPoint(bool loadNextCheckpoint) {
  if (Episodes.empty()) {
    platform::Log("StoryData: no episodes; the checkpoint is not reached");
    return;
  }
  const int32_t last = static_cast<int32_t>(Episodes.size()) - 1;
  // A position the content does not have is first brought back onto it (see the header).
  auto [episode, checkpoint] = RepairPosition(CheckpointCounts(Episodes), CurrentEpisode(), CurrentCheckPoint());
  checkpoint += 1;
  if (checkpoint >= static_cast<int32_t>(Episodes[episode].CheckPoints.size())) {
    if (episode < last) {
      episode += 1;
      checkpoint = 0;
    } else {
      episode = last;
      checkpoint = static_cast<int32_t>(Episodes[last].CheckPoints.size()) - 1;
    }
  }
  std::tie(episode, checkpoint) = RepairPosition(CheckpointCounts(Episodes), episode, checkpoint);
  // Episode and checkpoint are one change: a crash between them would skip an episode.
  if (!StorePosition(episode, checkpoint)) {
    platform::Log("StoryData: checkpoint (" + std::to_string(episode) + ", " + std::to_string(checkpoint) +
                  ") could not be saved; the story stays where it was");
    return;
  }
  if (online::EventCollector* collector = online::EventCollector::Instance()) {
    collector->ReachCheckPoint(episode, checkpoint);
  } else {
    platform::Log("StoryData: no analytics collector; checkpoint (" + std::to_string(episode) + ", " +
                  std::to_string(checkpoint) + ") not reported");
  }
  // Without loadNextCheckpoint Play is not called, so the debug position has to follow here.
  CurrentEpisodeD = episode;
  CurrentCheckPointD = checkpoint;
  if (loadNextCheckpoint) Play(episode, checkpoint);
  // Raised last, so listeners find the new position stored and, if it was loaded, its events
  // already replayed.
  OnReachCheckPoint.Raise(episode, checkpoint);
}

// The pointer leads into Episodes and is valid only while that vector is unchanged.
const StoryData::Episode::CheckPoint* StoryData::GetCurrentCheckpoint() const {
  const int32_t e = CurrentEpisode(), c = CurrentCheckPoint();
  if (e < 0 || e >= static_cast<int32_t>(Episodes.size())) return nullptr;
  const auto& points = Episodes[e].CheckPoints;
  if (c < 0 || c >= static_cast<int32_t>(points.size())) return nullptr;
  return &points[c];
}

// SpawnCustomPos is not consulted here, and 0 is also the answer when there is no current
// checkpoint.
float StoryData::GetSpawnPos() const {
  const Episode::CheckPoint* cp = GetCurrentCheckpoint();
  return cp ? cp->CustomX : 0;
}

// True as soon as the last checkpoint becomes current, not once it has been played through.
bool StoryData::IsEnd() const {
  if (Episodes.empty()) return false;
  const int32_t last = static_cast<int32_t>(Episodes.size()) - 1;
  return CurrentEpisode() == last &&
         CurrentCheckPoint() == static_cast<int32_t>(Episodes[last].CheckPoints.size()) - 1;
}

// The event is stored with the current position, which is what lets Play drop it when the story
// moves back to or before that place.
bool StoryData::KeepEvent(const std::string& name) {
  return KeptEvents::Keep(SaveName, CurrentEpisode(), CurrentCheckPoint(), name);
}

void StoryData::AddEvent(const std::string& name) {
  const int32_t e = CurrentEpisode();
  if (e < 0 || e >= static_cast<int32_t>(Episodes.size())) return;
  Episode& episode = Episodes[e];
  // Only an addition the data accepts goes on to the asset.
  if (!episode.Data.AddEvent(CurrentCheckPoint(), name)) return;
  RecordIntoAsset(episode);
}

void StoryData::RecordIntoAsset(Episode& episode) {
  if (!RecordingWritesBack()) {
    // The notice is logged once per component, not for every recorded event. The event itself
    // stays in episode.Data.
    if (!toldInMemory_) {
      platform::Log("StoryData: recording " + episode.DataAsset +
                    " in memory only; start the game with --record-checkpoints to write it back");
      toldInMemory_ = true;
    }
    return;
  }
  auto file = world().resources().Resolve(episode.DataAsset + ".json");
  if (!file) {
    platform::Log("StoryData: cannot write the recording: the path " + episode.DataAsset + " is not in the assets");
    return;
  }
  platform::WriteContext wctx(nullptr);
  const std::string text = platform::FieldCodec<CheckPointData>::Write(episode.Data, wctx).Dump(2) + "\n";
  // Written beside and renamed over, so a crash mid-write leaves the old list whole.
  const auto temporary = file->string() + ".new";
  {
    // The enclosing block closes the stream, and so flushes it, before the rename.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.good()) {
      platform::Log("StoryData: cannot write the recording to " + temporary);
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, *file, ec);
  if (ec) {
    platform::Log("StoryData: cannot write the recording to " + file->string() + ": " + ec.message());
    return;
  }
  platform::Log("StoryData: recorded into " + file->string());
}

}  // namespace story
