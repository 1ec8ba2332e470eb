// What the content check says about authored story content: positions the story does not
// have, labels, checkpoint lists, event names (in the lists and in scene triggers) and the fonts
// of texts. The shipped content passes (cli.validate_shipped_assets).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/content_check.h"
#include "platform/world.h"
#include "story/story_content.h"

namespace {

std::vector<std::string> Problems() {
  platform::World::Options o;
  o.assets = std::filesystem::path(KUCHEH_TEST_DATA_DIR) / "story_check";
  o.installSystems = false;
  platform::World world(o);
  platform::ContentCheck check(o.assets, world);
  platform::RunContentChecks(check);
  return check.problems();
}

bool Has(const std::vector<std::string>& problems, const std::string& part) {
  return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(part) != std::string::npos; });
}

TEST(StoryContentCheck, NamesEveryBrokenPieceWithItsFileAndPlace) {
  const auto problems = Problems();
  for (const char* expected : {
           "story/Story.json: SaveName",
           "story/Story.json: GameEpisodes[0]: the end position (0, 5) is not in the story",
           "story/Story.json: GameEpisodes[1]: the unlock position (3, 0) is not in the story",
           "story/One.json: CheckPoints[1].VisualName: \"Second\" should be \"1 : Second\"",
           "story/One.json: CheckPoints[1].EnvironmentIndex: no environment -1",
           "story/One_Events.json: Datas[0].Events[1]: \"Bad Name\"",
           "story/One_Events.json: Datas[1].Name: \"Wrong\" should be \"One_C_4\"",
           "story/One_Events.json: Datas[1].CheckPointIndex: the episode has no checkpoint 4",
           "Datas[1].Events[0]: \"Door_Open\" is recorded already at story/One_Events.json: Datas[0].Events[0]",
           "story/Two.json: CheckPoints: an episode needs at least one checkpoint",
           "scenes/Street.json: Door EventTrigger.Events[0].Name: \"Knock Door\"",
           "scenes/Street.json: Door EventTrigger_Multi.Event.StartName[1]: \"2nd\"",
           "scenes/Street.json: Canvas/Sign Text.font: no font \"fancy\"",
       }) {
    EXPECT_TRUE(Has(problems, expected)) << "missing: " << expected;
  }
  // An empty end of a window is allowed, and a text without a font uses the default one.
  EXPECT_FALSE(Has(problems, "EndName"));
  EXPECT_FALSE(Has(problems, "Canvas/Plain"));
}

TEST(StoryContentCheck, EnvironmentIndexIsCheckedOnceTheStreetHasEnvironments) {
  const auto saved = story::RegisteredEnvironmentCounter();
  story::RegisterEnvironmentCounter([](const std::filesystem::path&) { return std::optional<int32_t>(0); });
  const auto problems = Problems();
  story::RegisterEnvironmentCounter(saved);
  EXPECT_TRUE(Has(problems, "story/One.json: CheckPoints[0].EnvironmentIndex: no environment 0"));
}

}  // namespace
