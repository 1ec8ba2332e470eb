// `kucheh --screenshot FILE`: it writes a PNG picture, replaces an older picture, and never
// overwrites a file that is not a picture (a save given by mistake, a document).

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "../support/temp_folder.h"
#include "run_command.h"

namespace {

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// The save goes into the same folder as the picture, which is why the folder listing in the first
// test includes it. The window settings are needed because this run opens one, offscreen.
apptest::Output Screenshot(const testsupport::TempFolder& folder, const std::filesystem::path& file) {
  return apptest::RunKucheh("--screenshot " + file.string() + " --start-scene Demo --settings " +
                            (folder / "save.db").string(), apptest::kWindowRun);
}

// These are the eight bytes a PNG file starts with.
const std::string kPngSignature("\x89PNG\r\n\x1a\n", 8);

TEST(ScreenshotFile, WritesAPictureAndReplacesAnOlderOneLeavingNothingBeside) {
  testsupport::TempFolder folder("kucheh-shot");
  const auto file = folder / "shot.png";
  const auto first = Screenshot(folder, file);
  ASSERT_EQ(first.code, 0) << first.out;
  ASSERT_EQ(Read(file).substr(0, 8), kPngSignature);

  WriteFileBytes(file, kPngSignature + "an older, shorter picture");
  const auto again = Screenshot(folder, file);
  ASSERT_EQ(again.code, 0) << again.out;
  EXPECT_GT(Read(file).size(), 100u) << "the old picture was replaced";
  // Beside the save only the game's own server keeps its state, and the window its pictures.
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"save.db", "save.pictures", "save.server", "shot.png"}));
}

TEST(ScreenshotFile, RefusesToOverwriteWhatIsNotAPicture) {
  testsupport::TempFolder folder("kucheh-shot");
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {{"settings.db", std::string("SQLite format 3\0", 16) + "the player's progress"},
               {"notes.png", "a text file that only looks like a picture"},
               {"empty.png", ""}};
  for (const auto& c : cases) {
    const auto file = folder / c.name;
    WriteFileBytes(file, c.bytes);
    const auto r = Screenshot(folder, file);
    EXPECT_EQ(r.code, 2) << c.name << "\n" << r.out;
    EXPECT_NE(r.out.find("not a PNG picture"), std::string::npos) << r.out;
    EXPECT_EQ(Read(file), c.bytes) << c.name << " was changed";
  }
  std::filesystem::create_directory(folder / "folder.png");
  EXPECT_EQ(Screenshot(folder, folder / "folder.png").code, 2);
}

}  // namespace
