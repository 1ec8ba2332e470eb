/*
 * Lists the story's episodes for other scenes: once created it offers itself to the story hooks,
 * which can then ask for an episode's scene, and it withdraws when destroyed.
 */
#include "story/story_database.h"

#include "core/settings_access.h"

namespace story {

KUCHEH_COMPONENT(Story_Database);

// An episode with no stored value counts as not done.
bool Story_Database::Episode::Done() const { return core::settings::GetInt(Name + "_story_episode_done", 0) == 1; }
void Story_Database::Episode::SetDone(bool value) const {
  core::settings::SetInt(Name + "_story_episode_done", value ? 1 : 0);
}

void Story_Database::DoneEpisode(int32_t index) {
  // An index outside the list is ignored.
  if (index >= 0 && index < static_cast<int32_t>(Episodes.size())) Episodes[index].SetDone(true);
}

std::optional<core::SceneEnum> Story_Database::EpisodeScene(int32_t episode) const {
  if (episode < 0 || episode >= static_cast<int32_t>(Episodes.size())) return std::nullopt;
  return Episodes[episode].Scene;
}

void Story_Database::OnCreated() {
  Claim();
  core::StoryHooks::RegisterEpisodes(this);
}

void Story_Database::OnDestroyed() { core::StoryHooks::UnregisterEpisodes(this); }

}  // namespace story
