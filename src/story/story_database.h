#pragma once

// The list of story episodes with the scene each is played in, kept in the core scene so that
// every scene reaches it. It is the main manager's episode list (core/story_hooks.h): PlayStory
// opens the scene of the current episode.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/scene_enum.h"
#include "core/story_hooks.h"
#include "platform/component.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"

namespace story {

class Story_Database : public platform::Component,
                       public platform::Singleton<Story_Database>,
                       public core::EpisodeSceneProvider {
 public:
  struct Episode {
    std::string Name;
    core::SceneEnum Scene = core::SceneEnum::Story_City;
    bool IsAvailble = true;

    // Bare key Name + "_story_episode_done", 1 or 0.
    bool Done() const;
    void SetDone(bool value) const;

    static void Describe(platform::FieldList<Episode>& f) {
      f.Field("Name", &Episode::Name);
      f.Field("Scene", &Episode::Scene);
      f.Field("IsAvailble", &Episode::IsAvailble);
    }
  };

  std::vector<Episode> Episodes;

  void DoneEpisode(int32_t index);
  std::optional<core::SceneEnum> EpisodeScene(int32_t episode) const override;

  void OnCreated() override;
  void OnDestroyed() override;

  static void Describe(platform::TypeBuilder<Story_Database>& t) {
    t.Field("Episodes", &Story_Database::Episodes);
    t.Operation("DoneEpisode", &Story_Database::DoneEpisode);
  }
};

}  // namespace story
