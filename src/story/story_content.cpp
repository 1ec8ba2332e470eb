/*
 * Reads the story asset, then each episode it lists, then that episode's event list, gathering the
 * errors of all of them in one context. It also holds the one environment counter that other code
 * registers for the content check.
 */
#include "story/story_content.h"

#include "platform/log.h"

namespace story {

namespace {

// Each file gets its own context, so errors carry its name and the result speaks for this file
// alone, even when `errors` already holds failures from earlier ones.
template <typename T>
bool ReadAsset(platform::Resources& resources, std::string_view path, T& out, platform::LoadContext& errors) {
  const std::string file = std::string(path) + ".json";
  platform::LoadContext ctx(file);
  ctx.SetAssetsRoot(&resources.root());
  std::string why;
  const platform::Json* j = resources.Data(path, &why);
  if (!j) {
    ctx.FailWith(why.empty() ? file + ": cannot be read" : why);
  } else {
    platform::FieldCodec<T>::Read(*j, out, ctx);
  }
  errors.Absorb(ctx);
  return !ctx.failed();
}

}  // namespace

bool LoadStory(platform::Resources& resources, std::string_view path, StoryContent& content,
               std::vector<StoryData::Episode>& episodes, platform::LoadContext& ctx) {
  content = StoryContent{};
  episodes.clear();
  if (!ReadAsset(resources, path, content, ctx)) return false;
  bool ok = true;
  for (const std::string& episodePath : content.StoryEpisodes) {
    StoryData::Episode episode;
    // Reading goes on after a failure so that one run reports every broken file. An unreadable
    // episode is left out, which shifts the indexes of those after it; one whose event list fails
    // is still kept.
    if (!ReadAsset(resources, episodePath, episode, ctx)) {
      ok = false;
      continue;
    }
    if (!episode.DataAsset.empty() && !ReadAsset(resources, episode.DataAsset, episode.Data, ctx)) ok = false;
    episodes.push_back(std::move(episode));
  }
  return ok;
}

void LoadStoryOrLog(platform::Resources& resources, std::string_view path, StoryContent& content,
                    std::vector<StoryData::Episode>& episodes, const std::string& who) {
  platform::LoadContext ctx(std::string(path) + ".json");
  if (LoadStory(resources, path, content, episodes, ctx)) return;
  for (const std::string& e : ctx.errors()) platform::Log("content error: " + who + ": " + e);
}

std::vector<int32_t> CheckpointCounts(const std::vector<StoryData::Episode>& episodes) {
  std::vector<int32_t> counts;
  for (const auto& e : episodes) counts.push_back(static_cast<int32_t>(e.CheckPoints.size()));
  return counts;
}

namespace {
EnvironmentCounter& Counter() {
  // Built on first use, so a static initialiser in another source file can register before this
  // file's own statics are set up.
  static EnvironmentCounter counter;
  return counter;
}
}  // namespace

bool RegisterEnvironmentCounter(EnvironmentCounter counter) {
  Counter() = std::move(counter);
  return true;
}

const EnvironmentCounter& RegisteredEnvironmentCounter() { return Counter(); }

}  // namespace story
