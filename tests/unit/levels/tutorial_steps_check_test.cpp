// The content check of the levels' tutorials: every step a station may continue at must be in
// its level's table, and the table must be in order and belong to its scene.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content_check.h"
#include "platform/world.h"

#include "../support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Builds small level scenes as JSON text, runs the platform's content checks over them and reads
// back the complaints about the tutorial. Step writes one entry of the table, Level wraps a table
// into a scene with two shelves, and TutorialProblems saves that scene to a temporary folder and
// returns the messages. One test expects no message, the other expects a particular message for
// each kind of mistake.
std::string Step(int index, const char* done = "the next button") {
  return R"({"index": )" + std::to_string(index) + R"(, "completedBy": ")" + done +
         R"(", "tutText": "سلام", "shouldActivateNextButton": true})";
}

// A level scene with a tutorial table of `steps` and an orange shelf continuing at `second` and
// `delivered`.
std::string Level(const std::string& sceneName, const std::string& steps, int second, int delivered) {
  // The blue shelf names step 99, which is past every table used here. It would be reported in the
  // passing case too if the check looked at shelves whose steps are never used.
  return R"({"objects": [
    {"name": "Tutorial", "components": [{"type": "TutManager", "sceneName": ")" + sceneName + R"(", "texts": [)" + steps + R"(]}]},
    {"name": "ShelfOrange", "components": [{"type": "ItemReciever", "recieveItemType": "type2",
      "mySecondDialogueIndex": )" + std::to_string(second) + R"(, "myDialogueIndex": )" + std::to_string(delivered) + R"(}]},
    {"name": "ShelfBlue", "components": [{"type": "ItemReciever", "recieveItemType": "type1", "mySecondDialogueIndex": 99}]}
  ]})";
}

std::vector<std::string> TutorialProblems(const std::string& scene) {
  testsupport::TempFolder folder("kucheh-tutcheck");
  fs::create_directories(folder / "scenes");
  // Each stream is a temporary that closes at the end of its statement, so both files are complete
  // on disk before the world and the check read them.
  std::ofstream(folder / "scenes/build.json") << R"({"scenes": ["GamePlay_4"]})";
  // The file name stays GamePlay_4 whatever sceneName the table gives; that is how the case with
  // another scene's key gets its mismatch.
  std::ofstream(folder / "scenes/GamePlay_4.json") << scene;
  platform::World::Options o;
  o.assets = folder.path();
  o.installSystems = false;
  platform::World world(o);
  platform::ContentCheck check(folder.path(), world);
  platform::RunContentChecks(check);
  std::vector<std::string> found;
  for (const std::string& p : check.problems()) {
    // Keeps only the messages about the tutorial, so a complaint from another check about this
    // bare folder cannot fail a test.
    if (p.find("TutManager") != std::string::npos || p.find("tutorial") != std::string::npos) found.push_back(p);
  }
  return found;
}

TEST(TutorialStepsCheck, ATableWithEveryNamedStepPasses) {
  EXPECT_TRUE(TutorialProblems(Level("GamePlay_4", Step(0) + "," + Step(1) + "," + Step(2), 1, 2)).empty())
      << "the blue shelf's steps are never used: it only ever takes its own kind";
}

TEST(TutorialStepsCheck, EachBrokenPlaceIsNamed) {
  struct Case {
    const char* name;
    std::string scene;
    const char* expected;
  } cases[] = {
      {"a step past the table", Level("GamePlay_4", Step(0) + "," + Step(1), 1, 4),
       "ShelfOrange (ItemReciever): names tutorial step 4, but the table of Tutorial (TutManager) has steps 1 to 1"},
      {"step 0 cannot be continued at", Level("GamePlay_4", Step(0) + "," + Step(1), 0, 1), "names tutorial step 0"},
      {"steps out of order", Level("GamePlay_4", Step(0) + "," + Step(2) + "," + Step(1), 1, 2),
       "texts[1] says it is step 2; steps are listed in order from 0"},
      {"another scene's key", Level("GamePlay_3", Step(0) + "," + Step(1), 1, 1),
       "sceneName is \"GamePlay_3\", but the tutorial belongs to the scene \"GamePlay_4\""},
  };
  // Only the first message is compared, so the expected one must come before any other the same
  // scene causes. In the first case the table holds steps 0 and 1 and the shelf names 4; the
  // message gives the range as 1 to 1 because step 0 cannot be continued at.
  for (const Case& c : cases) {
    const auto problems = TutorialProblems(c.scene);
    ASSERT_FALSE(problems.empty()) << c.name;
    EXPECT_NE(problems[0].find(c.expected), std::string::npos) << c.name << ": " << problems[0];
    EXPECT_NE(problems[0].find("GamePlay_4.json"), std::string::npos) << c.name << ": names the file";
  }
}

}  // namespace
