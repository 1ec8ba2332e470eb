// The content check of the cleaning level: a hall whose stains can all be cleaned and whose
// tutorial can be finished passes; each way of breaking it is named.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/content_check.h"
#include "platform/world.h"

#include "../support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Each test turns a HallData into scene JSON, writes it with a build list into a temporary assets
// folder, runs the content checks over that folder and reads back the problem texts. The defaults
// describe a hall that passes, so a case sets just the fields it wants to break. Expected texts
// are matched as substrings, which leaves room for the words around them.
struct HallData {
  std::string floorTool = "mop";
  std::string windowTool = "glassClean";
  bool floorFirst = true;
  bool windowFirst = false;
  std::string second = "Window";
  std::string floorCleaner = "Worker";
  bool spray = true;
};

// The floor is written as kind 0 and the window as kind 2. The window's cleaner is fixed to the
// worker, so of the two only the floor's can be broken.
std::string Scene(const HallData& h) {
  auto place = [](const char* name, int kind, const std::string& tool, bool first, const std::string& cleaner) {
    return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "DirtProducer", "dirtProducerType": )" +
           std::to_string(kind) + R"(, "neededCleanType": ")" + tool + R"(", "cleaner": ")" + cleaner +
           R"(", "shouldBeFirstPollutedForTut": )" + (first ? "true" : "false") + "}]}";
  };
  std::string tools = R"({"name": "Mop", "components": [{"type": "CleanItem", "cleaner": "Worker", "itemType": "mop"}]})";
  // The comma travels with the optional entry, so the object list stays valid JSON when the spray
  // is left out.
  if (h.spray) tools += R"(, {"name": "Spray", "components": [{"type": "CleanItem", "cleaner": "Worker", "itemType": "glassClean"}]})";
  return R"({"objects": [
    {"name": "Worker", "components": [{"type": "Cleaner", "secondDirtForTut": ")" + h.second + R"("}]},
    )" + place("Floor", 0, h.floorTool, h.floorFirst, h.floorCleaner) + ",\n" +
         place("Window", 2, h.windowTool, h.windowFirst, "Worker") + ",\n" + tools + "]}";
}

std::vector<std::string> HallProblems(const HallData& h) {
  // Declared first and so destroyed last: the folder outlives the world and the check that are
  // given its path.
  testsupport::TempFolder folder("kucheh-cleancheck");
  fs::create_directories(folder / "scenes");
  // Each stream is a temporary that closes at the end of its statement, so both files are complete
  // before the check runs.
  std::ofstream(folder / "scenes/build.json") << R"({"scenes": ["GamePlay_5"]})";
  std::ofstream(folder / "scenes/GamePlay_5.json") << Scene(h);
  platform::World::Options o;
  o.assets = folder.path();
  o.installSystems = false;
  platform::World world(o);
  platform::ContentCheck check(folder.path(), world);
  platform::RunContentChecks(check);
  return check.problems();
}

TEST(CleaningContentCheck, AHallWhoseStainsAndTutorialCanBeFinishedPasses) {
  const auto problems = HallProblems({});
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(CleaningContentCheck, EachBrokenPlaceIsNamed) {
  struct Case {
    const char* name;
    HallData hall;
    std::string expected;
  };
  std::vector<Case> cases;
  cases.push_back({"a window for the mop", {.windowTool = "mop"}, "Window (DirtProducer): a place of kind 2 is cleaned with the glassClean, not the mop"});
  cases.push_back({"a floor for the glass cleaner", {.floorTool = "glassClean"}, "Floor (DirtProducer): a place of kind 0 is cleaned with the mop"});
  cases.push_back({"a place of another hall's worker", {.floorCleaner = ""}, "Floor (DirtProducer): cleaner must name the hall's worker"});
  cases.push_back({"no glass cleaner", {.spray = false}, "the hall has no glassClean"});
  cases.push_back({"no first stain", {.floorFirst = false}, "0 places are marked shouldBeFirstPollutedForTut"});
  cases.push_back({"two first stains", {.windowFirst = true}, "2 places are marked shouldBeFirstPollutedForTut"});
  // Marking the window instead of the floor keeps the number of first stains at one, and the
  // second stain moves to the floor so that the two still differ. What remains is the tool: kind 2
  // needs the glassClean.
  cases.push_back({"a first stain the mop cannot clean", {.floorFirst = false, .windowFirst = true, .second = "Floor"},
                   "Window (DirtProducer): the tutorial's first stain needs the glassClean, but the tutorial offers the mop first"});
  cases.push_back({"the second stain on the floor", {.second = "Floor"}, "secondDirtForTut is the tutorial's first stain again"});
  cases.push_back({"no second stain", {.second = ""}, "secondDirtForTut names no place"});
  for (const Case& c : cases) {
    const auto problems = HallProblems(c.hall);
    // The whole list is searched, because a case does not demand that its break is the sole
    // problem or the first one.
    const bool found = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(c.expected) != std::string::npos; });
    EXPECT_TRUE(found) << c.name << ": expected \"" << c.expected << "\" among " << problems.size() << " problems"
                       << (problems.empty() ? std::string() : ", first: " + problems.front());
  }
}

}  // namespace
