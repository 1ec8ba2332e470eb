// Hostile files handed to the game and to its content check: nesting deep enough to exhaust the
// stack, templates that place themselves or multiply without end. Each run ends in a clear
// error, or for the side file beside the save, in a logged line and a game that starts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../support/temp_folder.h"
#include "run_command.h"

namespace {

namespace fs = std::filesystem;
using apptest::RunKucheh;

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// Fifty thousand arrays inside one another, inside the shape each file is expected to have.
std::string DeepArrays() { return Repeat("[", 50000) + Repeat("]", 50000); }

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// An assets folder holding one scene, "Start", and whatever else a case adds.
class HostileAssets : public testsupport::TempFolder {
 public:
  explicit HostileAssets(const std::string& startScene) : TempFolder("kucheh-hostile") {
    Write(*this / "assets/scenes/build.json", R"({"scenes": ["Start"]})");
    Write(*this / "assets/scenes/Start.json", startScene);
    Write(*this / "script.json", R"({"steps": [{"wait": 0.1}]})");
  }
  std::string assets() const { return (*this / "assets").string(); }
  std::string Validate() const { return "validate --assets " + assets(); }
  std::string Play(const std::string& script = "") const {
    return "--headless --script " + (script.empty() ? (*this / "script.json").string() : script) + " --assets " +
           assets() + " --settings " + (*this / "save.db").string();
  }
};

const char* kPlainScene = R"({"objects": [{"name": "Canvas"}]})";

TEST(HostileContent, DeeplyNestedFilesAreRefusedWithTheirPlace) {
  struct Case {
    const char* what;
    const char* file;  // relative to the folder; the scene is replaced when it is the scene
    bool play;         // run the game on it rather than the content check
    int code;
  };
  const Case cases[] = {
      {"scene, checked", "assets/scenes/Start.json", false, 1},
      {"scene, played", "assets/scenes/Start.json", true, 2},
      {"template", "assets/templates/Deep.json", false, 1},
      {"animator", "assets/animators/Deep.json", false, 1},
      {"data asset", "assets/DataBases/Deep.json", false, 1},
      {"script", "script.json", true, 2},
  };
  for (const Case& c : cases) {
    HostileAssets folder(kPlainScene);
    Write(folder / c.file, "{\"objects\": " + DeepArrays() + "}");
    const auto r = RunKucheh(c.play ? folder.Play() : folder.Validate());
    EXPECT_EQ(r.code, c.code) << c.what << "\n" << r.out.substr(0, 2000);
    EXPECT_NE(r.out.find(fs::path(c.file).filename().string() + ": line 1, column 524: arrays and objects nested more"),
              std::string::npos)
        << c.what << "\n" << r.out.substr(0, 2000);
  }
}

TEST(HostileContent, ADeeplyNestedRemoteConfigurationBesideTheSaveIsIgnoredAndTheGameStarts) {
  HostileAssets folder(kPlainScene);
  Write(folder / "remote_config.json", "{\"CServer\": " + DeepArrays() + "}");
  for (int launch = 0; launch < 2; ++launch) {
    const auto r = RunKucheh(folder.Play());
    EXPECT_EQ(r.code, 0) << r.out.substr(0, 2000);
    EXPECT_NE(r.out.find("remote configuration ignored, defaults in use"), std::string::npos) << r.out.substr(0, 2000);
    EXPECT_NE(r.out.find("nested more than 512 levels deep"), std::string::npos) << r.out.substr(0, 2000);
  }
}

TEST(HostileContent, ATemplateThatPlacesItselfIsAnErrorAtOnce) {
  struct Case {
    const char* what;
    const char* scene;
    const char* templateFile;  // assets/templates/Loop.json when not empty
    const char* says;
  };
  const Case cases[] = {
      {"twice, in the scene's templates",
       R"({"objects": [{"name": "Root", "template": "Loop"}],
           "templates": [{"name": "Loop", "children": [{"name": "A", "template": "Loop"},
                                                       {"name": "B", "template": "Loop"}]}]})",
       "", "the template \"Loop\" places itself (Loop > Loop)"},
      {"through another",
       R"({"objects": [{"name": "Root", "template": "Ping"}],
           "templates": [{"name": "Ping", "children": [{"name": "P", "template": "Pong"}]},
                         {"name": "Pong", "children": [{"name": "Q", "template": "Ping"}]}]})",
       "", "the template \"Ping\" places itself (Ping > Pong > Ping)"},
      {"a template file", kPlainScene,
       R"({"name": "Loop", "children": [{"name": "A", "template": "Loop"}, {"name": "B", "template": "Loop"}]})",
       "the template \"Loop\" places itself"},
  };
  for (const Case& c : cases) {
    HostileAssets folder(c.scene);
    if (*c.templateFile) Write(folder / "assets/templates/Loop.json", c.templateFile);
    for (bool play : {false, true}) {
      if (play && *c.templateFile) continue;  // the scene does not place the template file
      const auto r = RunKucheh(play ? folder.Play() : folder.Validate());
      EXPECT_EQ(r.code, play ? 2 : 1) << c.what << "\n" << r.out;
      EXPECT_NE(r.out.find(c.says), std::string::npos) << c.what << "\n" << r.out;
    }
  }
}

TEST(HostileContent, TemplatesThatMultiplyStopTheLoadAtTheBoundOfObjects) {
  // Each template places the one before it twice: the last would make 2^30 objects.
  std::string templates = R"({"name": "T0"})";
  for (int i = 1; i <= 30; ++i) {
    const std::string before = "T" + std::to_string(i - 1);
    templates += R"(, {"name": "T)" + std::to_string(i) + R"(", "children": [{"name": "A", "template": ")" + before +
                 R"("}, {"name": "B", "template": ")" + before + R"("}]})";
  }
  HostileAssets folder(R"({"objects": [{"name": "Root", "template": "T30"}], "templates": [)" + templates + "]}");
  for (bool play : {false, true}) {
    const auto r = RunKucheh(play ? folder.Play() : folder.Validate());
    EXPECT_EQ(r.code, play ? 2 : 1) << r.out.substr(0, 2000);
    EXPECT_NE(r.out.find("more than 20000 objects in one load"), std::string::npos) << r.out.substr(0, 2000);
  }
  // The content check builds each template on its own too; the bound holds for the file as a
  // whole, or the check would make the limit's worth of objects once for every big template.
  const auto r = RunKucheh(folder.Validate());
  EXPECT_NE(r.out.find("the templates left were not checked"), std::string::npos) << r.out.substr(0, 2000);
  EXPECT_EQ(r.out.find("(template T20)"), std::string::npos) << r.out.substr(0, 2000);
}

}  // namespace

namespace {

// A scene with one text widget holding `text`.
std::string SceneWithText(const std::string& text) {
  return R"({"objects": [{"name": "Canvas", "components": [{"type": "UiRect"}, {"type": "Text", "text": ")" + text +
         R"("}]}]})";
}

std::string Svg(const std::string& attributes) {
  return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" " + attributes +
         "><rect width=\"10\" height=\"10\" fill=\"#F2A541\"/></svg>\n";
}

// Content past its limits is named by the check with the limit it passes, and content just
// inside them is not.
TEST(HostileContent, ContentPastItsLimitsIsNamedByTheCheckWithTheLimit) {
  const std::string letter = "\xd8\xa8";  // a Persian letter: two bytes, one character
  struct Case {
    const char* what;
    const char* file;
    std::string content;
    std::string named;  // "" when the file is within the limits
  };
  const std::string bigScene = SceneWithText(Repeat(" ", 9 * 1024 * 1024));
  const std::string bigSound(9 * 1024 * 1024, 'x');
  const auto tooLarge = [](const std::string& name, const std::string& content) {
    return name + ": the file is " + std::to_string(content.size()) +
           " bytes, more than the 8388608 bytes a content file may have";
  };
  const Case cases[] = {
      {"a text of 2001 characters", "assets/scenes/Start.json", SceneWithText(Repeat(letter, 2001)),
       "Start.json: Canvas Text.text: longer than the 2000 characters a text may have (4002 bytes)"},
      {"a text of 2000 characters", "assets/scenes/Start.json", SceneWithText(Repeat(letter, 2000)), ""},
      {"a million pixels a side", "assets/ui/Huge.svg", Svg(R"(width="1e6" height="1e6")"),
       "Huge.svg: the picture is 1000000 x 1000000 pixels; a picture may have at most 16777216 pixels (4096 x 4096), "
       "and at most 8192 on a side"},
      {"12000 a side by its viewBox", "assets/ui/Wide.svg", Svg(R"(viewBox="0 0 12000 12000")"),
       "Wide.svg: the picture is 12000 x 12000 pixels; a picture may have at most 16777216 pixels"},
      {"a long side in inches", "assets/ui/Inches.svg", Svg(R"(width="90in" height="2in")"),
       "Inches.svg: the picture is 8640 x 192 pixels"},
      {"4096 a side", "assets/ui/Edge.svg", Svg(R"(width="4096px" height="4096")"), ""},
      {"a pixel more than 4096 x 4096", "assets/ui/Over.svg", Svg(R"(width="4097" height="4096")"),
       "Over.svg: the picture is 4097 x 4096 pixels"},
      {"8192 long and thin", "assets/ui/Long.svg", Svg(R"(viewBox="0,0,8192,100")"), ""},
      {"no size", "assets/ui/Sizeless.svg", Svg(""), "Sizeless.svg: the picture states no size"},
      {"a scene of nine megabytes", "assets/scenes/Start.json", bigScene, tooLarge("Start.json", bigScene)},
      {"a sound of nine megabytes", "assets/audio/Long.wav", bigSound, tooLarge("Long.wav", bigSound)},
  };
  for (const Case& c : cases) {
    HostileAssets folder(kPlainScene);
    Write(folder / c.file, c.content);
    const auto r = RunKucheh(folder.Validate());
    const std::string shown = r.out.substr(0, 3000);
    if (!c.named.empty()) {
      EXPECT_EQ(r.code, 1) << c.what << "\n" << shown;
      EXPECT_NE(r.out.find(c.named), std::string::npos) << c.what << "\n" << shown;
    } else {
      EXPECT_EQ(r.out.find(" may have"), std::string::npos) << c.what << "\n" << shown;
      EXPECT_EQ(r.out.find(" pixels"), std::string::npos) << c.what << "\n" << shown;
    }
  }
}

// The game refuses a scene file past the byte limit before reading it, with the same reason.
TEST(HostileContent, TheGameRefusesASceneFilePastTheByteLimitUnread) {
  HostileAssets folder(SceneWithText(Repeat(" ", 9 * 1024 * 1024)));
  const auto r = RunKucheh(folder.Play());
  EXPECT_EQ(r.code, 2) << r.out.substr(0, 2000);
  EXPECT_NE(r.out.find("more than the 8388608 bytes a content file may have"), std::string::npos) << r.out.substr(0, 2000);
}

}  // namespace
