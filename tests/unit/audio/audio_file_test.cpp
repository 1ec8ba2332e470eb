// Reading clip lengths from sound files, and refusing broken ones with a reason.

#include <gtest/gtest.h>

#include <string>

#include "audio_test_world.h"
#include "platform/audio/audio_file.h"
#include "platform/audio/audio_player.h"
#include "platform/audio/audio_system.h"

namespace {

// The closing slash lets a file name be appended directly.
const std::string kAudio = std::string(KUCHEH_TEST_DATA_DIR) + "/audio/assets/audio/";

TEST(AudioFile, LengthComesFromTheHeaderOfWavAndOggFiles) {
  struct Case {
    const char* file;
    double seconds;
    int rate;
    int channels;
    double tolerance;
  };
  // A WAV length is a plain division, such as 2756 / 11025, or just under a quarter of a second,
  // so it is held to 1e-9. The Ogg file is allowed a millisecond of difference from its nominal
  // 1.5 s.
  const Case cases[] = {
      {"OneSecond.wav", 1.0, 8000, 1, 1e-9},
      {"QuarterStereo.wav", 2756.0 / 11025.0, 11025, 2, 1e-9},  // data found past a padded chunk
      {"Tone1_5s.ogg", 1.5, 22050, 1, 1e-3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    platform::AudioFileInfo info;
    std::string error;
    ASSERT_TRUE(platform::ReadAudioFileInfo(kAudio + c.file, &info, &error)) << error;
    EXPECT_NEAR(info.lengthSeconds, c.seconds, c.tolerance);
    EXPECT_EQ(info.sampleRate, c.rate);
    EXPECT_EQ(info.channels, c.channels);
  }
}

TEST(AudioFile, BrokenFilesAreRefusedWithTheirReason) {
  struct Case {
    const char* file;
    const char* reason;
  };
  // Each file fails for a different cause, and the reason is matched by a fragment so that the
  // rest of the wording stays free. The last entry climbs out of the audio folder to hand over a
  // file that is not a sound.
  const Case cases[] = {
      {"Truncated.wav", "cut short"},
      {"NotRiff.wav", "not a RIFF/WAVE file"},
      {"NoData.wav", "no sound data"},
      {"ZeroRate.wav", "sample rate"},
      {"Compressed.wav", "encoding"},
      {"NotVorbis.ogg", "Ogg Vorbis"},
      {"Missing.wav", "no such sound file"},
      {"../video/Short.json", "unknown sound format"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string error;
    EXPECT_FALSE(platform::CheckAudioFile(kAudio + c.file, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_NE(error.find(c.file), std::string::npos) << "the message names the file: " << error;
  }
}

TEST(AudioFile, ShippedPlaceholderSoundsAreReadable) {
  for (const char* name : {"Click", "Footstep1", "Footstep2", "Footstep3", "Coin", "SplashJingle", "MenuMusic"}) {
    SCOPED_TRACE(name);
    platform::AudioFileInfo info;
    std::string error;
    ASSERT_TRUE(platform::ReadAudioFileInfo(std::string(KUCHEH_ASSETS_DIR) + "/audio/" + name + ".wav", &info, &error))
        << error;
    EXPECT_GT(info.lengthSeconds, 0.0);
  }
}

TEST(AudioClips, AssetPathsWithoutExtensionFindTheFileAndBrokenClipsAreLoggedNotPlayed) {
  platform::World world(audiotest::FixtureAssets());
  auto* player = world.CreateObject("Speaker")->AddComponent<platform::AudioPlayer>();

  // The name has no extension, and a length of 1.5 s shows that the .ogg file was found for it.
  player->clip = "audio/Tone1_5s";
  EXPECT_NEAR(player->clipLength(), 1.5, 1e-3);

  // The catcher starts after the good clip has been used, so what it holds comes from the broken
  // ones.
  audiotest::LogCatcher log;
  // The four names stand for a damaged file, a missing one, a path that leads out of the assets
  // folder and no clip at all. The same player takes them in turn, so its length must drop to 0
  // after the good clip instead of keeping the old 1.5 s.
  for (const char* broken : {"audio/Truncated.wav", "audio/Nothing", "../outside.wav", ""}) {
    SCOPED_TRACE(broken);
    player->SetClip(broken);
    player->Play();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->clipLength(), 0.0);
    // A frame also runs while the unusable clip is set, before the next one replaces it.
    world.RunFrame(1.0 / 30);
  }
  EXPECT_TRUE(log.Contains("audio/Truncated.wav"));
  EXPECT_TRUE(log.Contains("audio/Nothing"));
  EXPECT_TRUE(log.Contains("has no clip"));
}

}  // namespace
