#pragma once

// Reading the story asset (assets/story/Story.json):
//   {"SaveName": "...", "StoryEpisodes": ["story/Episode1", ...], "GameEpisodes": [{...}, ...]}
// Each story episode is an asset of its own ({"Name", "CheckPoints", "Data"}) naming its
// checkpoint event list (a CheckPointData asset). The story data and the menu's episode list
// read the same file, so both use the same save keys and the same episodes.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/field_codec.h"
#include "platform/load_context.h"
#include "platform/resources.h"
#include "story/episodes.h"
#include "story/story_data.h"

namespace story {

struct StoryContent {
  std::string SaveName;
  std::vector<std::string> StoryEpisodes;  // asset paths, in story order
  std::vector<Episodes::Episode> GameEpisodes;
  platform::Json comment;  // the plain texts of the display-ready names

  static void Describe(platform::FieldList<StoryContent>& f) {
    f.Field("SaveName", &StoryContent::SaveName);
    f.AssetField("StoryEpisodes", &StoryContent::StoryEpisodes, {".json"});
    f.Field("GameEpisodes", &StoryContent::GameEpisodes);
    f.Field("comment", &StoryContent::comment);
  }
};

// Reads the story asset at `path` and every episode asset and event list it names. Errors go
// into `ctx`, each naming its file and place; false when anything failed.
bool LoadStory(platform::Resources& resources, std::string_view path, StoryContent& content,
               std::vector<StoryData::Episode>& episodes, platform::LoadContext& ctx);

// The same, logging errors as content errors; what could not be read stays empty.
void LoadStoryOrLog(platform::Resources& resources, std::string_view path, StoryContent& content,
                    std::vector<StoryData::Episode>& episodes, const std::string& who);

std::vector<int32_t> CheckpointCounts(const std::vector<StoryData::Episode>& episodes);

// How many environments the street has, as the content check finds them in the assets folder;
// nothing when there are none yet. The environments' code registers it (from a static
// initialiser), and the check then refuses a checkpoint whose environment index has none.
using EnvironmentCounter = std::function<std::optional<int32_t>(const std::filesystem::path& assets)>;
bool RegisterEnvironmentCounter(EnvironmentCounter counter);
const EnvironmentCounter& RegisteredEnvironmentCounter();

}  // namespace story
