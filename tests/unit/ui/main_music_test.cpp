// The menu music's fades: straight lines over FadeTime seconds of game time, from wherever the
// volume stands when a fade begins.

#include <gtest/gtest.h>

#include "../core/boot_world.h"
#include "platform/audio/audio_player.h"
#include "ui/main_music.h"

namespace boottest {
namespace {

using ui::MainMusic;

// The music alone (no core to start fades of its own): MaxVolume 0.8, FadeTime 1 s, the track
// authored at volume 0.5 and to play on start.
class MainMusicTest : public BootWorld {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(world->LoadSceneNow("MusicOnly", platform::LoadMode::Replace, &error)) << error;
    music = MainMusic::Instance();
    ASSERT_NE(music, nullptr);
    player = world->FindByPath("MainMusic/Music")->GetComponent<platform::AudioPlayer>();
    player->playOnStart = false;  // authored on to show that creation stops the track anyway
  }
  // Seconds of game time in whole frames.
  void Seconds(double s) { Frames(static_cast<int>(s * 30 + 0.5)); }

  MainMusic* music = nullptr;
  platform::AudioPlayer* player = nullptr;
};

TEST_F(MainMusicTest, ItIsSilentAndStoppedUntilTheFirstPlay) {
  EXPECT_FLOAT_EQ(player->volume, 0.0f);
  EXPECT_FALSE(music->IsPlaying());
}

TEST_F(MainMusicTest, PlayStartsTheTrackAndFadesUpInAStraightLine) {
  music->Play();
  EXPECT_TRUE(music->IsPlaying());
  Seconds(0.5);
  EXPECT_NEAR(player->volume, 0.4f, 0.03f);
  Seconds(0.6);
  EXPECT_FLOAT_EQ(player->volume, 0.8f);
  EXPECT_TRUE(music->isLerping) << "the target keeps being applied";
  player->volume = 0.3f;
  Frames(1);
  EXPECT_FLOAT_EQ(player->volume, 0.8f);
}

TEST_F(MainMusicTest, StopWhileSilentChangesNothing) {
  music->Stop();
  EXPECT_FALSE(music->isLerping);
  EXPECT_FALSE(music->IsPlaying());
  Frames(5);
  EXPECT_FLOAT_EQ(player->volume, 0.0f);
}

TEST_F(MainMusicTest, AFadeOutEndsByStoppingTheTrack) {
  music->Play();
  Seconds(1.1);
  music->Stop();
  Seconds(0.5);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_NEAR(player->volume, 0.4f, 0.03f);
  Seconds(0.6);
  EXPECT_FLOAT_EQ(player->volume, 0.0f);
  EXPECT_FALSE(music->IsPlaying());
}

TEST_F(MainMusicTest, PlayDuringAFadeOutKeepsPlayingAndFadesUpFromWhereItWas) {
  music->Play();
  Seconds(1.1);
  music->Stop();
  Seconds(0.5);
  const float reached = player->volume;
  const double before = player->time();
  music->Play();
  EXPECT_FLOAT_EQ(music->startValue, reached);
  Frames(1);
  EXPECT_GT(player->time(), before) << "the track was not restarted";
  Seconds(0.5);
  EXPECT_NEAR(player->volume, reached + 0.5f * (0.8f - reached), 0.03f);
}

TEST_F(MainMusicTest, FadesFollowGameTime) {
  music->Play();
  auto pause = world->clock().Hold("pause");
  Seconds(0.5);
  EXPECT_FLOAT_EQ(player->volume, 0.0f) << "paused time holds the fade";
  pause.Release();
  Seconds(0.5);
  EXPECT_NEAR(player->volume, 0.4f, 0.03f);
}

TEST_F(MainMusicTest, MuteSilencesWithoutStopping) {
  music->Play();
  music->Mute();
  EXPECT_TRUE(player->mute);
  EXPECT_TRUE(music->IsPlaying());
  music->UnMute();
  EXPECT_FALSE(player->mute);
}

}  // namespace
}  // namespace boottest
