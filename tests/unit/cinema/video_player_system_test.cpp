// Full-screen video: the screen appears once prepared, a slow preparation still plays to the last
// frame, the skip rules, ending twice, and a clip that cannot be read.

#include <gtest/gtest.h>

#include "cinema/video_player_system.h"
#include "core/story_hooks.h"
#include "platform/audio/audio_player.h"
#include "platform/object.h"
#include "platform/ui/image.h"
#include "platform/video/video_player.h"
#include "platform/world.h"
#include "../audio/audio_test_world.h"
#include "../support/frames.h"

namespace {

using cinema::VideoPlayerSystem;

struct VideoSystemRig {
  platform::World world{audiotest::FixtureAssets()};
  platform::VideoPlayer* player;
  platform::AudioPlayer* sound;
  platform::Object *camera, *screen, *skip, *boards;
  VideoPlayerSystem* system;
  int ended = 0;

  VideoSystemRig(float preparationTime = 0) {
    platform::Object* root = world.CreateObject("Video");
    camera = world.CreateObject("Camera", root);
    screen = world.CreateObject("Screen", root);
    screen->AddComponent<platform::Image>();
    skip = world.CreateObject("Skip", screen);
    player = root->AddComponent<platform::VideoPlayer>();
    player->target = platform::ObjectRef(screen);
    player->preparationTime = preparationTime;
    sound = root->AddComponent<platform::AudioPlayer>();
    // The system reads its parts when it is created, as from a scene file.
    platform::Object* systemObj = world.CreateObject("VideoSystem");
    systemObj->SetActive(false);
    system = systemObj->AddComponent<VideoPlayerSystem>();
    system->MyPlayer = platform::ComponentRef<platform::VideoPlayer>(player);
    system->MySoundSource = platform::ComponentRef<platform::AudioPlayer>(sound);
    system->MyCameraObj = platform::ObjectRef(camera);
    system->RenderImage = platform::ObjectRef(screen);
    system->SkipObject = platform::ObjectRef(skip);
    system->HiddenWhilePlaying = {"Boards", "Gone"};
    boards = world.CreateObject("Boards");
    systemObj->SetActive(true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.RunFrame(kQuarterSecondFrame);
  }
  void Play(bool skipable, const char* clip = "video/Short") {
    system->PlayVideo(clip, skipable, [this] { ++ended; });
  }
  bool Playing() { return world.states().Read("video.playing").AsBool(); }
};

TEST(VideoPlayerSystem, TheScreenAppearsOncePreparedAndTheVideoEndsAfterItsLastFrame) {
  VideoSystemRig rig;
  EXPECT_FALSE(rig.player->enabled()) << "disabled until a video plays";
  EXPECT_FALSE(rig.camera->activeSelf());
  EXPECT_FALSE(rig.screen->activeSelf());
  // Caught from here on, after the rig is built, so the message about the missing object comes
  // from PlayVideo.
  audiotest::LogCatcher log;
  rig.Play(false);
  EXPECT_TRUE(rig.Playing());
  EXPECT_TRUE(rig.camera->activeSelf());
  EXPECT_FALSE(rig.boards->activeSelf()) << "nothing of the street covers the video";
  EXPECT_TRUE(log.Contains("\"Gone\"")) << "a missing one is named";
  EXPECT_FALSE(rig.screen->activeSelf()) << "no stale picture while preparing";
  // Even with a preparation time of 0 the screen waits for a frame to run. Picture 0 shows now, 1
  // and 2 follow, and the fourth frame ends the video.
  rig.Frames(1);  // prepared
  EXPECT_TRUE(rig.screen->activeSelf());
  EXPECT_TRUE(rig.sound->isPlaying()) << "the sound starts with the pictures";
  rig.Frames(2);
  EXPECT_EQ(rig.ended, 0);
  EXPECT_EQ(rig.player->frame(), 2) << "the last frame is on screen";
  rig.Frames(1);
  EXPECT_EQ(rig.ended, 1);
  EXPECT_FALSE(rig.Playing());
  EXPECT_FALSE(rig.camera->activeSelf());
  EXPECT_FALSE(rig.screen->activeSelf());
  EXPECT_FALSE(rig.player->enabled());
  EXPECT_FALSE(rig.sound->isPlaying());
  EXPECT_TRUE(rig.boards->activeSelf()) << "back after the video";
  // Two more seconds, well past the clip's 0.75.
  rig.Frames(8);
  EXPECT_EQ(rig.ended, 1) << "the safety timer after the end has no second effect";
}

// The street's freeze stack, counted.
struct CountingFreeze : core::CharacterFreeze {
  // One release too many would take this below 0, so the checks for 0 catch a double release as
  // well as a missing one.
  int depth = 0;
  void FreezeCharacter() override { ++depth; }
  void UnFreeze() override { --depth; }
  CountingFreeze() { core::StoryHooks::RegisterFreeze(this); }
  ~CountingFreeze() override { core::StoryHooks::UnregisterFreeze(this); }
};

TEST(VideoPlayerSystem, TheCharacterStaysFrozenFromTheStartToTheEndOrTheSkip) {
  // Declared outside both blocks, so it outlives each rig and a freeze leaked by the first would
  // show in the second.
  CountingFreeze freeze;
  {
    VideoSystemRig rig;
    rig.Play(false);
    EXPECT_EQ(freeze.depth, 1) << "frozen while it prepares";
    rig.Frames(1);
    // The replaced video's callback is dropped: after both, ended is 1, not 2.
    rig.Play(false);  // another replaces it: still one freeze
    EXPECT_EQ(freeze.depth, 1);
    rig.Frames(6);
    EXPECT_EQ(rig.ended, 1);
    EXPECT_EQ(freeze.depth, 0) << "released at the end";
  }
  {
    VideoSystemRig rig;
    rig.Play(true);
    rig.Frames(1);
    // The tap on the screen comes first because it brings up the button.
    rig.system->OnClickSkipScreen();
    rig.system->OnClickSkipButton();
    EXPECT_EQ(freeze.depth, 0) << "released by the skip";
    rig.Frames(8);
    EXPECT_EQ(freeze.depth, 0) << "the end timer releases nothing more";
    // Play ends inside the call here, with no frame run, so the freeze cannot be left for a later
    // frame to release.
    rig.Play(true, "video/Missing");
    EXPECT_EQ(freeze.depth, 0) << "a clip that cannot be read gives it back at once";
  }
}

TEST(VideoPlayerSystem, AVideoAfterASlowPreparePlaysToItsEnd) {
  // The clip lasts 0.75 s; preparing takes 1 s. Timed from PlayVideo it would be cut before
  // its first frame showed.
  VideoSystemRig rig(1.0f);
  rig.Play(false);
  // 3 * 0.25 = 0.75 s, the clip's own length: an end timer started by PlayVideo would fire here.
  rig.Frames(3);
  EXPECT_FALSE(rig.screen->activeSelf());
  EXPECT_EQ(rig.ended, 0) << "still preparing at the clip's length";
  rig.Frames(1);  // 1 s: prepared
  EXPECT_TRUE(rig.screen->activeSelf());
  std::vector<int> shown;
  // The limit of 20 makes a video that never ends fail the test instead of hanging it.
  while (rig.ended == 0 && shown.size() < 20) {
    rig.Frames(1);
    // The frame that ends the video is left out, as the player is already stopped then. Picture 0
    // appeared with the screen above, so 1 and 2 remain.
    if (rig.Playing()) shown.push_back(rig.player->frame());
  }
  EXPECT_EQ(rig.ended, 1);
  EXPECT_EQ(shown, (std::vector<int>{1, 2})) << "every frame after the first was shown";
}

TEST(VideoPlayerSystem, TheSkipButtonAppearsAfterATapOnlyWhenSkipableAndEndsTheVideo) {
  {
    VideoSystemRig rig;
    rig.Play(true);
    rig.Frames(1);
    EXPECT_FALSE(rig.skip->activeSelf()) << "not before a first tap";
    rig.system->OnClickSkipScreen();
    EXPECT_TRUE(rig.skip->activeSelf());
    rig.system->OnClickSkipButton();
    EXPECT_EQ(rig.ended, 1);
    EXPECT_FALSE(rig.skip->activeSelf());
    // The video has already ended, so this press must find nothing to end and must not call back
    // again.
    rig.system->OnClickSkipButton();
    rig.Frames(8);
    EXPECT_EQ(rig.ended, 1) << "a skip, then the end timer: one end";
  }
  {
    VideoSystemRig rig;
    rig.Play(false);
    rig.Frames(1);
    rig.system->OnClickSkipScreen();
    EXPECT_FALSE(rig.skip->activeSelf()) << "a video that cannot be skipped never shows it";
    // Called directly although the button is hidden: the rule must hold in the handler too, not
    // just in what is shown.
    rig.system->OnClickSkipButton();
    EXPECT_EQ(rig.ended, 0);
    EXPECT_TRUE(rig.Playing());
  }
}

TEST(VideoPlayerSystem, AClipThatCannotBeReadEndsAtOnceAndTheNextPlays) {
  VideoSystemRig rig;
  audiotest::LogCatcher log;
  rig.Play(true, "video/Missing");
  EXPECT_EQ(rig.ended, 1);
  EXPECT_FALSE(rig.Playing());
  EXPECT_TRUE(log.Contains("video/Missing"));
  rig.Play(false);
  // The four frames of a normal play, which shows that the failed clip left nothing behind to
  // block or shorten the next.
  rig.Frames(4);
  EXPECT_EQ(rig.ended, 2);
}

}  // namespace

namespace {

// Paused, the game holds its time: a video whose player follows the game stands with its sound,
// the safety net does not end it however long the pause, and it plays on to its end afterwards.
TEST(VideoPlayerSystem, AVideoFollowingTheGameStandsWithItsSoundWhileTheGameIsPaused) {
  VideoSystemRig rig;
  rig.player->pausesWithGame = true;
  rig.Play(false);
  rig.Frames(2);  // prepared, then one frame of play
  ASSERT_TRUE(rig.sound->isPlaying());
  const double at = rig.player->time();
  const int frame = rig.player->frame();
  {
    platform::TimeHold pause = rig.world.clock().Hold("pause page");
    rig.Frames(40);  // ten seconds, far past the clip and its net
    EXPECT_EQ(rig.ended, 0);
    EXPECT_TRUE(rig.Playing());
    EXPECT_DOUBLE_EQ(rig.player->time(), at);
    EXPECT_EQ(rig.player->frame(), frame);
    EXPECT_TRUE(rig.sound->isPaused()) << "the sound stands with the pictures";
    EXPECT_EQ(rig.world.states().Read("video.time"), platform::Json(at));
  }
  rig.Frames(1);
  EXPECT_TRUE(rig.sound->isPlaying()) << "the sound goes on with the pictures";
  EXPECT_GT(rig.player->time(), at);
  rig.Frames(4);
  EXPECT_EQ(rig.ended, 1);
  EXPECT_FALSE(rig.Playing());
}

// A player that does not follow the game (the default) runs on real time through a pause.
TEST(VideoPlayerSystem, AVideoOnRealTimeRunsOnThroughAPause) {
  VideoSystemRig rig;
  rig.Play(false);
  rig.Frames(1);
  platform::TimeHold pause = rig.world.clock().Hold("pause page");
  rig.Frames(4);
  EXPECT_EQ(rig.ended, 1);
}

}  // namespace
