// The content check of the laundry: orders must fit the panels and slots, every treatment needs
// its machine and every label its cart, and the tutorial's label must move the tutorial on.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content_check.h"
#include "platform/world.h"

#include "../support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Builds the tutorial's `texts` entries as bare JSON objects without the enclosing brackets, which
// the caller supplies. The indexes run from 0 to count - 1, and a count of 0 gives an empty
// string.
std::string Steps(int count) {
  std::string steps;
  for (int i = 0; i < count; ++i) {
    // The separator goes before each entry but the first, so no trailing comma breaks the array:
    // Steps(2) joins index 0 and index 1 with one ", ".
    steps += std::string(i ? ", " : "") + R"({"index": )" + std::to_string(i) + R"(, "tutText": "برو"})";
  }
  return steps;
}

// The defaults describe a laundry that passes, so a test changes just the field it wants to break.
// The values are pasted into the JSON unescaped: `panels` and `panel2Places` are whole lists and
// carry their own quotes, while `sewingMachine` and `label` are bare words quoted by the scene
// text.
struct LaundryContent {
  std::string panels = R"("Counter/Panel1", "Counter/Panel2")";
  std::string panel2Places = R"("./A", "./B")";
  std::string sewingMachine = "sew";
  std::string label = "type2";
  bool tutorial = true;

  // Two treatments make the longest order 2, so the second panel needs two places. CartOrange's
  // dialogue indexes 5 and 6 are the last two of the seven tutorial steps, 0 to 6. The tutorial's
  // text starts with its own comma, so leaving it out still gives valid JSON.
  std::string Scene() const {
    return R"({"objects": [
      {"name": "Treatments", "components": [{"type": "LaundryActions", "actionProperties": [
        {"actionType": "wash", "minCoinAmount": 1, "maxCoinAmount": 2}, {"actionType": "sew", "minCoinAmount": 1, "maxCoinAmount": 2}]}]},
      {"name": "Labels", "components": [{"type": "Items", "itemProperties": [{"type": ")" + label + R"("}]}]},
      {"name": "Counter", "components": [{"type": "LaundryOrder", "actions": "Treatments",
        "orderItemSprites": ["Counter/Icon0", "Counter/Icon1"], "dialoguePanels": [)" + panels + R"(]}],
       "children": [
        {"name": "Panel1", "components": [{"type": "DialougePanel", "spriteOrderPositions": ["./A"]}], "children": [{"name": "A"}]},
        {"name": "Panel2", "components": [{"type": "DialougePanel", "spriteOrderPositions": [)" + panel2Places + R"(]}],
         "children": [{"name": "A"}, {"name": "B"}]},
        {"name": "Icon0", "components": [{"type": "SpriteRenderer"}, {"type": "OrderSprite"}]},
        {"name": "Icon1", "components": [{"type": "SpriteRenderer"}, {"type": "OrderSprite"}]}]},
      {"name": "Washer", "components": [{"type": "LaundryItemActor", "actionType": "wash", "actorItems": "Labels"}]},
      {"name": "Sewing", "components": [{"type": "LaundryItemActor", "actionType": ")" + sewingMachine + R"(", "actorItems": "Labels"}]},
      {"name": "Cart", "components": [{"type": "ItemReciever", "recieveItemType": "type1"}]},
      {"name": "CartOrange", "components": [{"type": "ItemReciever", "recieveItemType": "type2",
        "mySecondDialogueIndex": 5, "myDialogueIndex": 6}]})" +
           std::string(tutorial ? R"(,
      {"name": "Tutorial", "components": [{"type": "TutManager", "sceneName": "GamePlay_1",
        "texts": [)" + Steps(7) + R"(]}]})" : "") + R"(
    ]})";
  }
};

// Both files are written through temporary streams, which close at the end of their statements, so
// the contents are on disk before the check runs. The folder is declared first and so outlives the
// world and the check that use its path; the problems are returned by value.
std::vector<std::string> LaundryProblems(const LaundryContent& laundry) {
  testsupport::TempFolder folder("kucheh-laundrycheck");
  fs::create_directories(folder / "scenes");
  std::ofstream(folder / "scenes/build.json") << R"({"scenes": ["GamePlay_1"]})";
  std::ofstream(folder / "scenes/GamePlay_1.json") << laundry.Scene();
  platform::World::Options o;
  o.assets = folder.path();
  o.installSystems = false;
  platform::World world(o);
  platform::ContentCheck check(folder.path(), world);
  platform::RunContentChecks(check);
  return check.problems();
}

// `problems.front()` is evaluated only when the expectation fails, so an empty list is never read.
// The second laundry uses the label type1, which is a problem while the tutorial is present.
TEST(LaundryContentCheck, AFittingLaundryPasses) {
  const auto problems = LaundryProblems(LaundryContent{});
  EXPECT_TRUE(problems.empty()) << problems.front();
  LaundryContent noTutorial;
  noTutorial.tutorial = false;
  noTutorial.label = "type1";
  EXPECT_TRUE(LaundryProblems(noTutorial).empty()) << "without a tutorial any label kind may come first";
}

// Each laundry departs from the passing one in a single field, except `noCart`: type3 is not the
// tutorial's type2 either, so its tutorial is removed to leave the missing cart as the cause.
TEST(LaundryContentCheck, EachBrokenPlaceIsNamed) {
  LaundryContent onePanel, shortPanel, noSewing, noCart, tutorialLabel;
  onePanel.panels = R"("Counter/Panel1")";
  shortPanel.panel2Places = R"("./A")";
  noSewing.sewingMachine = "dryClean";
  noCart.label = "type3";
  noCart.tutorial = false;
  tutorialLabel.label = "type1";
  struct Case {
    const char* name;
    LaundryContent laundry;
    const char* expected;
  } cases[] = {
      {"too few panels", onePanel, "Counter (LaundryOrder): 1 speech panels for orders of up to 2 treatments"},
      {"a panel short of places", shortPanel, "Counter/Panel2 (DialougePanel): the panel for 2 treatments has 1 icon places"},
      {"a treatment no machine does", noSewing, "Treatments (LaundryActions): no machine does the treatment sew"},
      {"a label no cart takes", noCart, "Washer (LaundryItemActor): no cart takes the label type3"},
      {"a tutorial label no cart moves on", tutorialLabel,
       "Washer (LaundryItemActor): the tutorial's label (the first of actorItems) is not of the kind type2"},
  };
  // The assertion ends the test before `problems[0]` could index an empty list. Only the first
  // problem is compared, and by substring, so the message may hold more text, such as the file
  // name looked for next.
  for (const Case& c : cases) {
    const auto problems = LaundryProblems(c.laundry);
    ASSERT_FALSE(problems.empty()) << c.name;
    EXPECT_NE(problems[0].find(c.expected), std::string::npos) << c.name << ": " << problems[0];
    EXPECT_NE(problems[0].find("GamePlay_1.json"), std::string::npos) << c.name << ": names the file";
  }
}

}  // namespace
