// Mixer levels in decibels reaching the players routed through them.

#include <gtest/gtest.h>

#include "audio_test_world.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_player.h"
#include "platform/audio/audio_system.h"

namespace {

using platform::AudioPlayer;
using platform::World;

// Checks how levels set on an audio mixer turn into the linear gain of players, and how wrong
// names and wrong mixer data are turned down. The tests with players put a group route on each
// through RoutedPlayer, set levels by parameter name, and read effectiveGain back at once, with no
// frame run in between. AudioMixerRef is given a mixer name but no world, so a World is built
// before one is used. The last test needs no World and hands parsed JSON straight to
// AudioMixer::FromJson.
AudioPlayer* RoutedPlayer(World& world, const char* route, float volume) {
  auto* p = world.CreateObject(route)->AddComponent<AudioPlayer>();
  p->clip = "audio/OneSecond.wav";
  p->mixerGroup = route;
  p->volume = volume;
  return p;
}

// The gain is 10^(dB/20): −20 dB gives 0.1. By that formula −80 dB would still give 0.0001, which
// the tolerance of 1e-5 would reject, so the row proves a real cut to zero.
TEST(AudioMixer, AParameterInDecibelsSetsThePlayersGain) {
  struct Case {
    float decibels;
    float gain;  // of a player at volume 1
  };
  const Case cases[] = {
      {0, 1.0f}, {-6.0206f, 0.5f}, {-20, 0.1f}, {-40, 0.01f}, {20, 10.0f},
      {-80, 0.0f}, {-120, 0.0f},  // −80 and below are silence
      {40, 10.0f},                // levels stop at +20 dB
  };
  World world(audiotest::FixtureAssets());
  AudioPlayer* music = RoutedPlayer(world, "MainMixer/Music", 1.0f);
  // A player's own volume multiplies the mixer's gain: at −20 dB this one ends at 0.5 × 0.1 =
  // 0.05.
  AudioPlayer* quiet = RoutedPlayer(world, "Music", 0.5f);  // a bare group is in the main mixer
  platform::AudioMixerRef mixer("MainMixer");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.decibels);
    // Each call replaces the level set by the row before, so the rows do not build on one another.
    ASSERT_TRUE(mixer.SetFloat("Music", c.decibels));
    EXPECT_NEAR(music->effectiveGain(), c.gain, 1e-5);
    EXPECT_NEAR(quiet->effectiveGain(), 0.5f * c.gain, 1e-5);
  }
}

TEST(AudioMixer, LevelsAddUpAlongTheGroupChainAndASilentGroupSilencesItsBranch) {
  World world(audiotest::FixtureAssets());
  AudioPlayer* whisper = RoutedPlayer(world, "TestMixer/Whisper", 1.0f);
  AudioPlayer* plain = RoutedPlayer(world, "TestMixer/Plain", 1.0f);
  platform::AudioMixer* mixer = platform::FindAudioMixer(world, "TestMixer");
  ASSERT_NE(mixer, nullptr);

  EXPECT_FLOAT_EQ(*mixer->ChainDecibels("Whisper"), -16.0f);  // −10 own, −6 voices, 0 master
  EXPECT_NEAR(whisper->effectiveGain(), 0.158489f, 1e-5);
  EXPECT_FLOAT_EQ(plain->effectiveGain(), 1.0f);

  // SetFloat takes the name of a parameter, ChainDecibels that of a group. The sum is now −10 − 6
  // − 20 = −36 dB.
  mixer->SetFloat("MasterLevel", -20);
  EXPECT_FLOAT_EQ(*mixer->ChainDecibels("Whisper"), -36.0f);
  EXPECT_NEAR(plain->effectiveGain(), 0.1f, 1e-6);

  mixer->SetFloat("MasterLevel", 20);
  // Plain addition would give −10 − 80 + 20 = −70 dB, a gain of about 0.0003. The exact zero below
  // shows that silence is decided group by group, before the levels are added.
  mixer->SetFloat("Voices", -80);
  EXPECT_EQ(whisper->effectiveGain(), 0.0f);  // +20 above does not bring it back
  EXPECT_NEAR(plain->effectiveGain(), 10.0f, 1e-5);
}

TEST(AudioMixer, UnknownParametersAndGroupsAreRefused) {
  World world(audiotest::FixtureAssets());
  platform::AudioMixerRef main("MainMixer");
  // The 7 shows that a refused GetFloat leaves the caller's variable untouched.
  float value = 7;
  EXPECT_FALSE(main.SetFloat("Volume", -80));
  EXPECT_FALSE(main.GetFloat("Volume", &value));
  EXPECT_EQ(value, 7);
  EXPECT_FALSE(main.GetFloat("music", &value)) << "parameter names are exact";
  EXPECT_FALSE(platform::AudioMixerRef("NoSuchMixer").SetFloat("Music", 0));

  // The catcher has to be in place before the lost player exists, or the line about its route
  // could go by unheard.
  audiotest::LogCatcher log;
  AudioPlayer* lost = RoutedPlayer(world, "MainMixer/Nowhere", 0.5f);
  EXPECT_FLOAT_EQ(lost->effectiveGain(), 0.5f);  // heard unmixed
  EXPECT_TRUE(log.Contains("Nowhere"));

  std::string error;
  // Asked through the system because this call hands back the reason as text, where the ref
  // answers only true or false.
  EXPECT_EQ(world.FindSystem<platform::AudioSystem>()->Mixer(world, "DuplicateGroup", &error), nullptr);
  EXPECT_NE(error.find("two groups are named \"A\""), std::string::npos) << error;
}

TEST(AudioMixer, MutingOneParameterLeavesTheOthersAndEveryHolderSeesTheSameMixer) {
  World world(audiotest::FixtureAssets());
  platform::AudioMixerRef a("MainMixer");
  platform::AudioMixerRef b("MainMixer");
  ASSERT_TRUE(a.SetFloat("Dialogue", -80));
  for (const char* other : {"Music", "Car"}) {
    // Starts away from the expected 0, so the check passes only if GetFloat really wrote the
    // level.
    float v = 1;
    ASSERT_TRUE(b.GetFloat(other, &v));
    EXPECT_EQ(v, 0.0f) << other;
  }
  float dialogue = 0;
  ASSERT_TRUE(b.GetFloat("Dialogue", &dialogue));
  EXPECT_EQ(dialogue, -80.0f);
}

TEST(AudioMixer, ShippedMixersExposeTheLevelsTheGameSets) {
  World world;  // the game's own assets
  for (const char* parameter : {"Music", "Dialogue", "Car"}) {
    // With a null output the call only tells whether the parameter exists.
    EXPECT_TRUE(platform::AudioMixerRef("MainMixer").GetFloat(parameter, nullptr)) << parameter;
  }
  float environment = 0;
  ASSERT_TRUE(platform::AudioMixerRef("EnvironmentMixer").GetFloat("Environment", &environment));
  EXPECT_EQ(environment, -8.0f);  // the street's full volume
}

}  // namespace

TEST(AudioMixer, MalformedAssetsNameTheMixerAndThePlace) {
  struct Case {
    const char* data;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"master": {"name": "M", "children": [{"name": "A", "volme": 0}]}})",
       "audio mixer \"X\": .master.children[0]: unknown field \"volme\""},
      {R"({"master": {"name": "M", "children": [{"name": "A", "volume": "loud"}]}})",
       "audio mixer \"X\": .master.children[0].volume: expected a number, found a string"},
      {R"({"master": {"name": "M", "children": [{"volume": 0}]}})",
       "audio mixer \"X\": .master.children[0]: every group needs a \"name\""},
      {R"({"master": {"name": "M", "exposedAs": "P", "children": [{"name": "A", "exposedAs": "P"}]}})",
       "two groups expose the parameter \"P\""},
      {R"({})", "has no \"master\" group"},
      {R"([1])", "expected an object of fields, found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    std::string error;
    // Every text is valid JSON, so parsing succeeds and the refusal must come from FromJson.
    // Places in its messages count children from 0.
    auto data = platform::Json::Parse(c.data, &error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(platform::AudioMixer::FromJson("X", *data, &error), nullptr);
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}
