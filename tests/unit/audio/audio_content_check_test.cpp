// The content checks of sounds, mixers and video clips.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../support/temp_folder.h"
#include "platform/audio/audio_content_check.h"
#include "platform/video/video_content_check.h"
#include "platform/world.h"

namespace {

namespace fs = std::filesystem;

struct Checked {
  std::vector<std::string> problems;
  size_t files = 0;
  // True when at least one problem contains the text; it does not tell which one.
  bool Names(const std::string& part) const {
    for (const auto& p : problems) {
      if (p.find(part) != std::string::npos) return true;
    }
    return false;
  }
};

// The kind of check is passed as a function, so sounds and videos share this setup. The world is
// declared before the check that uses it and so outlives it, and the results are handed over by
// value because both end here.
Checked RunKind(const fs::path& assets, void (*kind)(platform::ContentCheck&)) {
  platform::World::Options o;
  o.assets = assets;
  platform::World world(o);
  platform::ContentCheck check(assets, world);
  kind(check);
  return {check.problems(), check.checked()};
}

TEST(AudioContentCheck, ShippedAssetsPass) {
  const auto audio = RunKind(KUCHEH_ASSETS_DIR, platform::CheckAudioAssets);
  // The message after << is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(audio.problems.empty()) << audio.problems.front();
  EXPECT_GE(audio.files, 9u);  // seven sounds and two mixers at least
  EXPECT_TRUE(RunKind(KUCHEH_ASSETS_DIR, platform::CheckVideoAssets).problems.empty());
}

TEST(AudioContentCheck, EveryBrokenSoundAndMixerIsNamed) {
  // The fixture folder holds broken sounds and a broken mixer on purpose.
  const auto audio = RunKind(std::string(KUCHEH_TEST_DATA_DIR) + "/audio/assets", platform::CheckAudioAssets);
  for (const char* broken : {"Compressed.wav", "NotRiff.wav", "Truncated.wav", "ZeroRate.wav", "NotVorbis.ogg",
                             "DuplicateGroup.json"}) {
    EXPECT_TRUE(audio.Names(broken)) << broken;
  }
  // A sound file in the same folder that is in order must not be named, which rules out a check
  // that simply complains about everything.
  EXPECT_FALSE(audio.Names("OneSecond.wav"));
  EXPECT_FALSE(audio.Names("video")) << "the sound check leaves the videos to their own check";
}

TEST(AudioContentCheck, AVideoWhoseSoundIsMissingIsBroken) {
  testsupport::TempFolder root("kucheh-video-check");
  fs::create_directories(root / "video");
  // The unnamed stream closes at the end of the statement, so the file is complete before the
  // check reads it. The folder holds nothing else, and "audio/Gone" therefore cannot be found.
  std::ofstream(root / "video" / "Clip.json") << R"({"fps": 10, "frameCount": 3, "sound": "audio/Gone"})";
  const auto video = RunKind(root.path(), platform::CheckVideoAssets);
  // With a single problem in the list, the two searches below must both match the same message.
  ASSERT_EQ(video.problems.size(), 1u);
  EXPECT_TRUE(video.Names("Clip.json"));
  EXPECT_TRUE(video.Names("its sound cannot be used"));
}

}  // namespace
