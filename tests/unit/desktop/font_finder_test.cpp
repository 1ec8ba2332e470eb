// Fonts are found by family through fontconfig; a family that is not installed is missing even
// though fontconfig offers a substitute, and both the content check and the game say so.

#include <gtest/gtest.h>

#include <filesystem>

#include "../app/run_command.h"
#include "../support/temp_folder.h"
#include "platform/desktop/font_finder.h"

namespace {

// Fontconfig answers a request for an unknown family with its closest match, so getting a file
// back proves nothing by itself: the finder must check that the family is the one asked for.
// Letter case does not matter, and a style may follow the family, but a style alone is refused.
TEST(FontFinder, FindsInstalledFamiliesAndCallsOthersMissing) {
  const struct {
    const char* face;
    bool found;
    // Part of the expected path when the face is found, otherwise part of the expected error.
    const char* fileOrReason;
  } cases[] = {
      {"Noto Sans Arabic", true, "NotoSansArabic-Regular"},
      {"noto sans arabic:style=Bold", true, "NotoSansArabic-Bold"},
      {"DejaVu Sans", true, "DejaVuSans"},
      {"Kucheh Missing Sans", false, "not installed (the closest is"},
      {":style=Bold", false, "names no font family"},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto file = platform::FindFontFace(c.face, &error);
    ASSERT_EQ(file.has_value(), c.found) << c.face << ": " << error;
    if (file) {
      EXPECT_NE(file->find(c.fileOrReason), std::string::npos) << c.face << " -> " << *file;
      EXPECT_TRUE(std::filesystem::exists(*file));
    } else {
      EXPECT_NE(error.find(c.fileOrReason), std::string::npos) << c.face << ": " << error;
    }
  }
}

// Both commands read the same assets, yet their exit codes differ: the content check ends with 1
// and the game with 2.
TEST(FontFinder, TheContentCheckAndTheGameNameEveryMissingFont) {
  const std::string assets = apptest::Data("missing_font");
  const auto validate = apptest::RunKucheh("validate --assets " + assets);
  EXPECT_EQ(validate.code, 1) << validate.out;
  EXPECT_NE(validate.out.find("font \"default\" is missing \"Kucheh Missing Sans\""), std::string::npos) << validate.out;
  EXPECT_NE(validate.out.find("name the font by its family"), std::string::npos) << validate.out;

  testsupport::TempFolder folder("kucheh-fonts");
  // The picture and the save go to the temporary folder, so the run leaves the user's own save
  // alone and no earlier picture can be mistaken for a new one.
  const auto play = apptest::RunKucheh("--assets " + assets + " --screenshot " + (folder / "shot.png").string() +
                                           " --settings " + (folder / "save.db").string(),
                                       apptest::kWindowRun);
  EXPECT_EQ(play.code, 2) << play.out;
  EXPECT_NE(play.out.find("\"Kucheh Missing Sans\": not installed"), std::string::npos) << play.out;
  EXPECT_FALSE(std::filesystem::exists(folder / "shot.png")) << "no picture without its fonts";
}

}  // namespace
