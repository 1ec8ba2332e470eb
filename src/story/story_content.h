#pragma once

// Reading the story asset (assets/story/Story.json):
//   {"SaveName": "...", "StoryEpisodes": ["story/Episode1", ...], "GameEpisodes": [{...}, ...]}
// Each story episode is an asset of its own ({"Name", "CheckPoints", "Data"}) naming its
// checkpoint event list (a CheckPointData asset). The story data and the menu's episode list
// read the same file, so both use the same save keys and the same episodes.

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

}  // namespace story
