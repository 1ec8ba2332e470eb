// With the device output switched on, the game still behaves as the simulation says, whether
// SDL finds a (dummy) device or none.

#include <gtest/gtest.h>
#include <stdlib.h>

#include "audio_test_world.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/audio_player.h"

namespace {

TEST(AudioDeviceOutput, PlaybackKeepsItsSimulatedTimingOnTheDummyDriver) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::SetAudioOutputEnabled(true);
  {
    platform::World world(audiotest::FixtureAssets());
    auto* p = world.CreateObject("Speaker")->AddComponent<platform::AudioPlayer>();
    p->clip = "audio/OneSecond.wav";
    p->volume = 0.5f;
    p->Play();
    p->PlayOneShot("audio/Tone1_5s.ogg");
    for (int i = 0; i < 3; ++i) world.RunFrame(0.25);
    EXPECT_DOUBLE_EQ(p->time(), 0.75);
    p->Pause();
    p->UnPause();
    world.RunFrame(0.25);
    world.RunFrame(0.25);
    world.RunFrame(0.25);
    EXPECT_FALSE(p->isPlaying());
  }
  platform::SetAudioOutputEnabled(false);
  ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
