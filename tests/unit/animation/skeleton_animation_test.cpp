// The skeletal-animation stand-in: named runs of sprite frames on track 0.

#include <gtest/gtest.h>

#include <optional>

#include "../support/signal_watcher.h"
#include "animation_test_world.h"
#include "platform/animation/skeleton_animation.h"
#include "../support/frames.h"

namespace {

using animtest::AnimTestVisual;
using platform::SkeletonAnimation;

// Plays named runs of sprite frames and checks the frame shown after every world frame, together
// with the signal raised when a run ends. SetUp starts each test with the looping "Walk" on an
// object that also has a picture, and the tests then switch runs, listen for completion or stop
// time. A run's position follows the world's scaled time, so the expected lists can be worked out
// from frames of 0.125 seconds.
class SkeletonAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Object* o = world.CreateObject("Walker");
    o->SetActive(false);
    skeleton = o->AddComponent<SkeletonAnimation>();
    // 4 frames a second: each sprite frame shows for two test frames.
    skeleton->animations = {{"Walk", {10, 11, 12}, 4}, {"Wave", {20, 21}, 4}};
    skeleton->animation = "Walk";
    visual = o->AddComponent<AnimTestVisual>();
    o->SetActive(true);
    // The watcher needs the component's signal, which does not exist before the object is built;
    // hence the optional, filled last.
    completed.emplace(skeleton->completed);
  }
  // Records the picture after each world frame, so the first entry is the state at 0.125 seconds
  // and not at 0.
  std::vector<int> FramesShown(int frames) {
    std::vector<int> out;
    for (int i = 0; i < frames; ++i) {
      world.RunFrame(kEighthSecondFrame);
      out.push_back(visual->frame);
    }
    return out;
  }

  animtest::LogCapture log;
  platform::World world{animtest::TestWorldOptions()};
  SkeletonAnimation* skeleton = nullptr;
  AnimTestVisual* visual = nullptr;
  // Declared after the world, so it is destroyed before the world that owns the signal it watches.
  std::optional<testsupport::SignalWatcher<const std::string&>> completed;
};

TEST_F(SkeletonAnimationTest, TheAuthoredAnimationLoopsFromTheStart) {
  EXPECT_EQ(skeleton->currentAnimation(), "Walk");
  EXPECT_EQ(visual->frame, 10);
  // After n frames the position is n / 8 seconds, times 4 sprite frames a second. Frame 1 gives
  // 0.5, still 10; frame 2 gives 1.0, so 11; frame 6 gives 3.0, past the three frames of the run,
  // so it wraps to 10.
  EXPECT_EQ(FramesShown(8), (std::vector<int>{10, 11, 11, 12, 12, 10, 10, 11}));
  EXPECT_FALSE(completed->fired()) << "a looping animation never completes";
}

TEST_F(SkeletonAnimationTest, ANonLoopingAnimationHoldsItsLastFrameAndCompletesOnce) {
  ASSERT_TRUE(skeleton->SetAnimation(0, "Wave", false));
  EXPECT_EQ(visual->frame, 20);
  // "Wave" has two sprite frames and ends after 0.5 seconds, the fourth world frame; from then on
  // 21 is held.
  EXPECT_EQ(FramesShown(6), (std::vector<int>{20, 21, 21, 21, 21, 21}));
  EXPECT_EQ(completed->raises(), std::vector<std::string>{"Wave"});
  EXPECT_TRUE(skeleton->complete());
}

TEST_F(SkeletonAnimationTest, SettingAnAnimationAgainRestartsIt) {
  skeleton->SetAnimation(0, "Wave", false);
  FramesShown(4);
  // The same name is set while the finished run is still current. It must clear the completed
  // state and start over, so the signal is raised a second time.
  skeleton->SetAnimation(0, "Wave", false);
  EXPECT_FALSE(skeleton->complete());
  EXPECT_EQ(FramesShown(4), (std::vector<int>{20, 21, 21, 21}));
  EXPECT_EQ(completed->raises(), (std::vector<std::string>{"Wave", "Wave"}));
}

TEST_F(SkeletonAnimationTest, AListenerMayStartTheNextAnimationAndListenersCanBeRemoved) {
  // The listener changes the animation while the signal is still being raised. What it starts must
  // remain, and not be overwritten when the update that finished "Wave" carries on.
  platform::Connection next =
      skeleton->completed.Connect([this](const std::string&) { skeleton->SetAnimation(0, "Walk", true); });
  skeleton->SetAnimation(0, "Wave", false);
  FramesShown(4);
  EXPECT_EQ(skeleton->currentAnimation(), "Walk");
  EXPECT_TRUE(skeleton->currentLoops());
  // Once disconnected, nothing starts "Walk" again, so the finished "Wave" stays current.
  next.Disconnect();
  skeleton->SetAnimation(0, "Wave", false);
  FramesShown(4);
  EXPECT_EQ(skeleton->currentAnimation(), "Wave");
}

// A refused call returns false, logs one line and leaves the running animation as it was.
TEST_F(SkeletonAnimationTest, OtherTracksAndUnknownNamesAreRefusedAndTheCurrentOneGoesOn) {
  EXPECT_FALSE(skeleton->SetAnimation(1, "Wave", true));
  EXPECT_FALSE(skeleton->SetAnimation(0, "Run", true));
  EXPECT_EQ(skeleton->currentAnimation(), "Walk");
  EXPECT_EQ(log.Count("track 1"), 1);
  EXPECT_EQ(log.Count("\"Run\""), 1);
}

TEST_F(SkeletonAnimationTest, TheOperationSetsTheAnimationFromSceneData) {
  std::string error;
  auto arg = platform::Json::Parse(R"({"track": 0, "name": "Wave", "loop": false})", &error);
  ASSERT_TRUE(world.Invoke(skeleton->object(), "SkeletonAnimation", "SetAnimation", *arg, &error)) << error;
  EXPECT_EQ(skeleton->currentAnimation(), "Wave");
  EXPECT_FALSE(skeleton->currentLoops());
}

TEST_F(SkeletonAnimationTest, AZeroTimeScaleHoldsTheFrame) {
  // Even the first sprite frame would change on the second world frame if time moved, so six equal
  // values show that it stands still.
  world.clock().SetTimeScale(0);
  EXPECT_EQ(FramesShown(6), (std::vector<int>{10, 10, 10, 10, 10, 10}));
}

}  // namespace
