// Video: the prepared notice in a later frame, frames on the screen's visual, the sound routed
// to an audio player, and the end notice.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/signal_watcher.h"
#include "audio_test_world.h"
#include "platform/audio/audio_player.h"
#include "platform/video/video_clip.h"
#include "platform/ui/image.h"
#include "platform/video/video_player.h"
#include "platform/object.h"
#include "platform/visual_interfaces.h"
#include "../support/frames.h"

namespace {

using platform::VideoPlayer;
using platform::World;

// A visual that records instead of drawing: every SetFrame is appended to `shown`, so a test can
// compare the whole sequence and not just the end state. GetFrame gives the newest entry, or -1
// when nothing was put on it yet.
class VideoTestScreen : public platform::Component, public platform::AnimatedVisual {
 public:
  std::vector<int> shown;
  float GetAlpha() const override { return 1; }
  void SetAlpha(float) override {}
  int GetFrame() const override { return shown.empty() ? -1 : shown.back(); }
  void SetFrame(int frame) override { shown.push_back(frame); }
};
KUCHEH_COMPONENT(VideoTestScreen);

// Members are initialised in the order they are declared, and that order matters: MakeVideo
// dereferences `screen` and `sound`, and the two watchers attach to signals of `video`. Moving a
// declaration would use a pointer before it is set.
struct VideoRig {
  explicit VideoRig(World& world)
      : screen(world.CreateObject("Screen")->AddComponent<VideoTestScreen>()),
        sound(world.CreateObject("Sound")->AddComponent<platform::AudioPlayer>()),
        video(MakeVideo(world, *screen, *sound)),
        prepared(video->prepareCompleted),
        ended(video->loopPointReached) {}
  static VideoPlayer* MakeVideo(World& world, VideoTestScreen& screen, platform::AudioPlayer& sound) {
    auto* video = world.CreateObject("Video")->AddComponent<VideoPlayer>();
    video->clip = "video/Short";  // 3 frames at 4 per second, sprite frames from 2
    video->target = platform::ObjectRef(&screen.object());
    video->SetTargetAudioPlayer(&sound);
    return video;
  }
  VideoTestScreen* screen;
  platform::AudioPlayer* sound;
  VideoPlayer* video;
  testsupport::SignalWatcher<VideoPlayer&> prepared, ended;
};

TEST(VideoPlayer, PreparesInALaterFramePlaysItsFramesAndSoundThenReportsTheEnd) {
  World world(audiotest::FixtureAssets());
  VideoRig rig(world);
  // 3 frames at 4 per second last 0.75 seconds, and the length is known before anything is
  // prepared.
  EXPECT_DOUBLE_EQ(rig.video->length(), 0.75);

  rig.video->Prepare();
  // Prepare only starts the work; the notice has to wait for a later frame, so nothing is ready
  // right after the call.
  EXPECT_FALSE(rig.video->isPrepared());
  world.RunFrame(kQuarterSecondFrame);
  ASSERT_EQ(rig.prepared.count(), 1u);
  EXPECT_EQ(rig.prepared.last(), rig.video) << "the notice names its player";
  // Being prepared already puts the clip's first picture, sprite frame 2, on the screen before
  // Play.
  EXPECT_EQ(rig.screen->GetFrame(), 2);

  rig.video->Play();
  EXPECT_TRUE(rig.video->isPlaying());
  EXPECT_TRUE(rig.sound->isPlaying());
  EXPECT_EQ(rig.sound->clip, "audio/OneSecond.wav");
  world.RunFrame(kQuarterSecondFrame);
  world.RunFrame(kQuarterSecondFrame);
  // Two quarter seconds of playing move the picture from 2 to 3 and then to 4. Comparing the full
  // list also proves that no frame is skipped. At 0.5 of 0.75 seconds the end is not due yet.
  EXPECT_EQ(rig.screen->shown, (std::vector<int>{2, 3, 4}));
  EXPECT_FALSE(rig.ended.fired());

  world.RunFrame(kQuarterSecondFrame);
  // The third frame after Play reaches 0.75 seconds, the clip's length, so the end is raised here,
  // once and with the player as its argument.
  EXPECT_EQ(rig.ended.raises(), std::vector<VideoPlayer*>{rig.video});
  EXPECT_EQ(rig.prepared.count(), 1u);
  EXPECT_FALSE(rig.video->isPlaying());
  EXPECT_EQ(rig.screen->GetFrame(), 4);  // holds the last frame

  // Stop goes further than reaching the end: it silences the sound player and drops the prepared
  // state as well.
  rig.video->Stop();
  EXPECT_FALSE(rig.sound->isPlaying());
  EXPECT_FALSE(rig.video->isPrepared());
}

TEST(VideoPlayer, PlayWithoutPrepareStartsOnceReadyAndSlowPreparationDelaysTheNotice) {
  World world(audiotest::FixtureAssets());
  VideoRig rig(world);
  // Half a second takes two quarter-second frames: after the first nothing is heard, after the
  // second the notice comes. The earlier Play is remembered, so playback starts in that same frame
  // without another call.
  rig.video->preparationTime = 0.5f;
  rig.video->Play();
  EXPECT_FALSE(rig.video->isPlaying());
  world.RunFrame(kQuarterSecondFrame);
  EXPECT_FALSE(rig.prepared.fired());
  world.RunFrame(kQuarterSecondFrame);
  EXPECT_EQ(rig.prepared.count(), 1u);
  EXPECT_TRUE(rig.video->isPlaying());
  EXPECT_TRUE(rig.sound->isPlaying());
}

TEST(VideoPlayer, ALoopingVideoReportsEachPassAndCarriesOn) {
  World world(audiotest::FixtureAssets());
  VideoRig rig(world);
  rig.video->isLooping = true;
  rig.video->Play();
  // Each pass takes three frames (0.75 seconds at 0.25 a frame), so six frames after the preparing
  // one raise the end twice. Going round again does not prepare again, which keeps `prepared` at
  // one.
  for (int i = 0; i < 1 + 6; ++i) world.RunFrame(kQuarterSecondFrame);  // preparation, then two passes
  EXPECT_EQ(rig.prepared.count(), 1u);
  EXPECT_EQ(rig.ended.count(), 2u);
  EXPECT_TRUE(rig.video->isPlaying());
  EXPECT_TRUE(rig.sound->loop);
}

TEST(VideoPlayer, ActionListsHearTheNoticesToo) {
  World world(audiotest::FixtureAssets());
  VideoRig rig(world);
  // The prepared actions start playback; the end actions switch the sound player off.
  rig.video->onPrepared.push_back({platform::ObjectRef(&rig.video->object()), "VideoPlayer", "Play", {}});
  // The component and the method are given as text, so the compiler cannot check them; a renamed
  // method would show up only when the action runs.
  rig.video->onLoopPointReached.push_back({platform::ObjectRef(&rig.sound->object()), "AudioPlayer", "Stop", {}});
  rig.video->Prepare();
  world.RunFrame(kQuarterSecondFrame);
  EXPECT_TRUE(rig.video->isPlaying());
  for (int i = 0; i < 3; ++i) world.RunFrame(kQuarterSecondFrame);
  EXPECT_EQ(rig.ended.count(), 1u);
  EXPECT_FALSE(rig.sound->isPlaying());
}

TEST(VideoPlayer, BrokenClipsAreLoggedAndNeverPrepare) {
  struct Case {
    const char* clip;
    const char* reason;
  };
  const Case cases[] = {
      {"video/NoFps", "needs \"fps\""},
      {"video/Missing", "video/Missing"},
      {"", "no clip given"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    World world(audiotest::FixtureAssets());
    VideoRig rig(world);
    // Declared after the world, so it is destroyed first and the earlier log sink is back before
    // the world goes. It hears only what is logged from here on, by SetClip, Play or the frame.
    audiotest::LogCatcher log;
    // Replaces the working clip that the rig set, so each case differs from the passing tests only
    // in its clip.
    rig.video->SetClip(c.clip);
    rig.video->Play();
    world.RunFrame(kQuarterSecondFrame);
    EXPECT_FALSE(rig.prepared.fired());
    EXPECT_FALSE(rig.video->isPrepared());
    EXPECT_EQ(rig.video->length(), 0.0);
    EXPECT_TRUE(log.Contains(c.reason));
  }
}

TEST(VideoClip, PicturesCountAsFrames) {
  platform::VideoClip clip;
  std::string error;
  World world(audiotest::FixtureAssets());
  ASSERT_TRUE(platform::LoadVideoClip(world.resources(), "video/Pictures", &clip, &error)) << error;
  EXPECT_EQ(clip.frameCount, 3);
  EXPECT_DOUBLE_EQ(clip.length(), 0.75);
}

TEST(VideoClip, MalformedClipsNameTheClipAndTheField) {
  struct Case {
    const char* data;
    const char* expected;
  };
  // The first two rows check the message from its start, clip name included; the others check just
  // the part about the field. 500 is above 0 and still refused, so the rate has an upper limit
  // too.
  const Case cases[] = {
      {R"({"fps": 12, "frameCount": 3, "fsp": 1})", "video clip \"video/X\": unknown field \"fsp\""},
      {R"({"fps": "fast", "frameCount": 3})", "video clip \"video/X\": .fps: expected a number, found a string"},
      {R"({"fps": 12, "frameCount": 2.5})", ".frameCount: expected a whole number, found 2.5"},
      {R"({"fps": 500, "frameCount": 3})", ".fps: must be a number of frames per second above 0"},
      {R"({"fps": 12, "frames": ["a.png", "../b.png"]})", ".frames[1]: must be a picture path inside the assets folder"},
      {R"({"fps": 12, "frameCount": 3, "frames": ["a.png"]})", "needs either \"frameCount\" or \"frames\""},
      {R"({"frameCount": 3})", "needs \"fps\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    std::string error;
    auto data = platform::Json::Parse(c.data, &error);
    // The text must be valid JSON, so that the failure below comes from reading the clip's fields
    // and not from parsing.
    ASSERT_TRUE(data) << error;
    platform::VideoClip clip;
    EXPECT_FALSE(platform::ReadVideoClip("video/X", *data, &clip, &error));
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

}  // namespace

namespace {

TEST(VideoPlayer, AClipThatListsItsPicturesPutsThemOnTheScreenPictureInTurn) {
  World world(audiotest::FixtureAssets());
  platform::Object* screen = world.CreateObject("Screen");
  auto* image = screen->AddComponent<platform::Image>();
  // The image has a sprite of its own, so the list below also shows that the video's pictures take
  // its place.
  image->sprite = "art/Poster.png";
  auto* video = world.CreateObject("Video")->AddComponent<VideoPlayer>();
  video->clip = "video/Pictures";  // a, b, c at 4 a second
  video->target = platform::ObjectRef(screen);
  video->Play();
  std::vector<std::string> drawn;
  // The first frame prepares the clip and shows a, the next two bring b and c, and the fourth
  // reaches the end at 0.75 seconds, where c stays.
  for (int i = 0; i < 4; ++i) {
    world.RunFrame(kQuarterSecondFrame);
    drawn.push_back(image->CurrentSprite());
  }
  EXPECT_EQ(drawn, (std::vector<std::string>{"video/a.png", "video/b.png", "video/c.png", "video/c.png"}));
}

}  // namespace
