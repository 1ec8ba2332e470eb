// Playheads: real time times pitch, auto-stop at the end, loops, pause, one-shots, and what the
// output is told.

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "audio_test_world.h"
#include "platform/audio/audio_player.h"
#include "platform/audio/audio_system.h"
#include "../support/frames.h"

namespace {

using platform::AudioPlayer;
using platform::World;

// The default clip lasts one second, so four quarter-second frames at pitch 1 reach its end
// exactly. The tests below count their frames from that.
AudioPlayer* MakePlayer(World& world, const char* clip = "audio/OneSecond.wav") {
  auto* p = world.CreateObject("Speaker")->AddComponent<AudioPlayer>();
  p->clip = clip;
  return p;
}

TEST(AudioPlayer, PlayheadMovesByRealTimeTimesPitchAndStopsAtTheEnd) {
  struct Case {
    float pitch;
    int frames;
    double time;    // expected playhead
    bool playing;
  };
  // The playhead is frames x 0.25 x pitch: three frames at pitch 0.5 give 0.375. Two frames at
  // pitch 2 land exactly on 1 s, which already counts as the end, so the player stops and the
  // playhead returns to 0.
  const Case cases[] = {
      {1.0f, 1, 0.25, true},
      {1.0f, 3, 0.75, true},
      {1.0f, 4, 0.0, false},  // reached 1 s: stopped, playhead back at 0
      {2.0f, 1, 0.5, true},
      {2.0f, 2, 0.0, false},
      {0.5f, 3, 0.375, true},
      {0.0f, 8, 0.0, true},   // held, never ends
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << ", frames " << c.frames);
    World world(audiotest::FixtureAssets());
    AudioPlayer* p = MakePlayer(world);
    p->pitch = c.pitch;
    p->Play();
    // Play takes effect at once, before any frame has run.
    EXPECT_TRUE(p->isPlaying());
    for (int i = 0; i < c.frames; ++i) world.RunFrame(kQuarterSecondFrame);
    EXPECT_DOUBLE_EQ(p->time(), c.time);
    EXPECT_EQ(p->isPlaying(), c.playing);
  }
}

TEST(AudioPlayer, SoundFollowsRealTimeThroughPauseAndSlowMotion) {
  // Two frames give 0.5 s at either scale. A playhead that followed game time would stand at 0
  // when paused and at 0.05 in slow motion.
  for (double scale : {0.0, 0.1}) {
    SCOPED_TRACE(scale);
    World world(audiotest::FixtureAssets());
    AudioPlayer* p = MakePlayer(world);
    world.clock().SetTimeScale(scale);
    p->Play();
    world.RunFrame(kQuarterSecondFrame);
    world.RunFrame(kQuarterSecondFrame);
    EXPECT_DOUBLE_EQ(p->time(), 0.5);
  }
}

TEST(AudioPlayer, LoopingClipWrapsAndKeepsPlaying) {
  World world(audiotest::FixtureAssets());
  AudioPlayer* p = MakePlayer(world);
  p->loop = true;
  p->Play();
  // Five frames make 1.25 s. The wrap keeps the part beyond the end, so the playhead is at 0.25
  // and not back at 0.
  for (int i = 0; i < 5; ++i) world.RunFrame(kQuarterSecondFrame);
  EXPECT_TRUE(p->isPlaying());
  EXPECT_DOUBLE_EQ(p->time(), 0.25);
}

// Starts its player from inside a frame, as game code does.
class AudioTestStarter : public platform::Component {
 public:
  AudioPlayer* player = nullptr;
  bool done = false;
  void OnFrame() override {
    // Play restarts the clip from 0, so it may run only once; repeated in each frame, it would
    // keep the playhead from ever moving on.
    if (!done) player->Play();
    done = true;
  }
};
KUCHEH_COMPONENT(AudioTestStarter);

TEST(AudioPlayer, AClipStartedDuringAFrameAdvancesFromTheNextFrame) {
  World world(audiotest::FixtureAssets());
  AudioPlayer* p = MakePlayer(world);
  world.CreateObject("Starter")->AddComponent<AudioTestStarter>()->player = p;
  world.RunFrame(kQuarterSecondFrame);
  EXPECT_TRUE(p->isPlaying());
  // The time of this frame had passed before the sound began, so it is not counted. A Play called
  // between frames does advance in the very next one, as the tests above rely on.
  EXPECT_DOUBLE_EQ(p->time(), 0.0);
  world.RunFrame(kQuarterSecondFrame);
  EXPECT_DOUBLE_EQ(p->time(), 0.25);
}

TEST(AudioPlayer, PauseHoldsThePlayheadAndPlayRestartsFromTheBeginning) {
  World world(audiotest::FixtureAssets());
  AudioPlayer* p = MakePlayer(world);
  p->Play();
  world.RunFrame(kQuarterSecondFrame);
  p->Pause();
  // A paused player does not count as playing, although it keeps its place.
  EXPECT_FALSE(p->isPlaying());
  world.RunFrame(kQuarterSecondFrame);
  EXPECT_DOUBLE_EQ(p->time(), 0.25);
  p->UnPause();
  world.RunFrame(kQuarterSecondFrame);
  EXPECT_DOUBLE_EQ(p->time(), 0.5);
  // Unlike UnPause, which went on from 0.25, Play drops the position immediately, with no frame
  // needed.
  p->Play();
  EXPECT_DOUBLE_EQ(p->time(), 0.0);
  EXPECT_TRUE(p->isPlaying());
}

TEST(AudioPlayer, SwitchingThePlayerOffStopsItAndPlayOnStartPlaysAgainWhenBackOn) {
  World world(audiotest::FixtureAssets());
  AudioPlayer* p = MakePlayer(world);
  // The flag acts once a frame runs. After that, switching the object off and on takes effect
  // within the call, so no frame is run between the checks below.
  p->playOnStart = true;
  world.RunFrame(kQuarterSecondFrame);
  EXPECT_TRUE(p->isPlaying());
  p->object().SetActive(false);
  EXPECT_FALSE(p->isPlaying());
  p->object().SetActive(true);
  EXPECT_TRUE(p->isPlaying());
  EXPECT_DOUBLE_EQ(p->time(), 0.0);
}

TEST(AudioPlayer, OneShotsPlayOverTheClipAndKeepThePlayerPlayingUntilTheyEnd) {
  World world(audiotest::FixtureAssets());
  AudioPlayer* p = MakePlayer(world, "audio/QuarterStereo.wav");
  p->Play();
  p->PlayOneShot("audio/OneSecond.wav");
  world.RunFrame(kQuarterSecondFrame);  // the quarter-second clip ends here
  EXPECT_TRUE(p->isPlaying());
  // The playhead belongs to the clip alone and has returned to 0, while the one-shot still keeps
  // the player playing.
  EXPECT_DOUBLE_EQ(p->time(), 0.0);
  // Together with the frame above this makes one second, the length of the one-shot.
  for (int i = 0; i < 3; ++i) world.RunFrame(kQuarterSecondFrame);
  EXPECT_FALSE(p->isPlaying());

  // Stop ends one-shots too, even with no clip running beside them.
  p->PlayOneShot("audio/OneSecond.wav");
  p->Stop();
  EXPECT_FALSE(p->isPlaying());
}

// Remembers what the audio system asked of the device.
class RecordingOutput : public platform::AudioOutput {
 public:
  struct Voice {
    float gain = 0;
    bool paused = false;
    bool stopped = false;
  };
  // The map belongs to the test, which goes on reading it after the output itself has been moved
  // into the audio system.
  std::map<platform::AudioVoiceId, Voice>* voices;
  explicit RecordingOutput(std::map<platform::AudioVoiceId, Voice>* v) : voices(v) {}
  platform::AudioVoiceId Start(const platform::AudioClip&, bool, float gain) override {
    // Ids count up from 1. Stop only marks an entry and nothing is erased, so the size keeps
    // growing and no id is given out twice.
    const auto id = static_cast<platform::AudioVoiceId>(voices->size() + 1);
    (*voices)[id].gain = gain;
    return id;
  }
  void SetGain(platform::AudioVoiceId id, float gain) override { (*voices)[id].gain = gain; }
  void SetPaused(platform::AudioVoiceId id, bool paused) override { (*voices)[id].paused = paused; }
  void Stop(platform::AudioVoiceId id) override { (*voices)[id].stopped = true; }
};

TEST(AudioPlayer, TheOutputHearsTheEffectiveGainAndIsToldWhenASoundEnds) {
  World world(audiotest::FixtureAssets());
  std::map<platform::AudioVoiceId, RecordingOutput::Voice> voices;
  world.FindSystem<platform::AudioSystem>()->SetOutput(std::make_unique<RecordingOutput>(&voices));
  AudioPlayer* p = MakePlayer(world);
  p->volume = 0.5f;
  p->mixerGroup = "MainMixer/Music";
  p->Play();
  // Asserted first because `voices[1]` would otherwise create an empty entry and the checks would
  // read its defaults.
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_FLOAT_EQ(voices[1].gain, 0.5f);

  // The value is in decibels: -20 is a factor of 0.1, and with the volume of 0.5 the gain becomes
  // 0.05. Changes of mixer and mute are checked after a frame, those of pause directly after the
  // call.
  platform::FindAudioMixer(world, "MainMixer")->SetFloat("Music", -20);
  world.RunFrame(kQuarterSecondFrame);
  EXPECT_FLOAT_EQ(voices[1].gain, 0.05f);
  p->mute = true;
  world.RunFrame(kQuarterSecondFrame);
  EXPECT_FLOAT_EQ(voices[1].gain, 0.0f);
  p->Pause();
  EXPECT_TRUE(voices[1].paused);
  p->UnPause();
  EXPECT_FALSE(voices[1].paused);
  EXPECT_FALSE(voices[1].stopped);
  world.RunFrame(kQuarterSecondFrame);
  // The fourth frame since Play, so the clip reaches its end. The muted frame counted as well:
  // muting silences the sound but does not hold the playhead.
  world.RunFrame(kQuarterSecondFrame);
  EXPECT_TRUE(voices[1].stopped);
}

}  // namespace
