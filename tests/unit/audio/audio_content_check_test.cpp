// The content check of sounds, mixers and video clips.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/audio_content_check.h"

namespace {

namespace fs = std::filesystem;

TEST(AudioContentCheck, ShippedAssetsPass) {
  std::string error;
  size_t checked = 0;
  EXPECT_TRUE(platform::CheckAudioAndVideoAssets(KUCHEH_ASSETS_DIR, &error, &checked)) << error;
  EXPECT_GE(checked, 9u);  // seven sounds and two mixers at least
}

TEST(AudioContentCheck, TheFirstBrokenFileIsNamed) {
  // The fixture folder holds broken sounds and a broken mixer on purpose.
  std::string error;
  EXPECT_FALSE(platform::CheckAudioAndVideoAssets(std::string(KUCHEH_TEST_DATA_DIR) + "/audio/assets", &error));
  EXPECT_NE(error.find("Compressed.wav"), std::string::npos) << error;  // first in name order
}

TEST(AudioContentCheck, AVideoWhoseSoundIsMissingIsBroken) {
  const fs::path root = fs::temp_directory_path() / "kucheh_audio_check";
  fs::remove_all(root);
  fs::create_directories(root / "video");
  std::ofstream(root / "video" / "Clip.json") << R"({"fps": 10, "frameCount": 3, "sound": "audio/Gone"})";
  std::string error;
  EXPECT_FALSE(platform::CheckAudioAndVideoAssets(root, &error));
  EXPECT_NE(error.find("Clip.json"), std::string::npos) << error;
  EXPECT_NE(error.find("sound"), std::string::npos) << error;
  fs::remove_all(root);
}

}  // namespace
