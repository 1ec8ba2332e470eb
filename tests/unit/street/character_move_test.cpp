// The character on the street: a quick second press runs, the limits and blocks hold it, the
// automatic walk arrives (or ends at a limit) and calls back once, footsteps sound back to back.

#include <gtest/gtest.h>

#include "platform/object.h"
#include "street_world.h"

namespace streettest {
namespace {

using street::Story_CharacterMove;

class CharacterMove : public StreetWorld {
 protected:
  void SetUp() override {
    // The character's limits are -20 and 20, which the tests below rely on.
    Build({{-30, 30, -20, 20, {0, 0, 0}}});
  }
};

// A frame lasts 1/32 s, so the gaps are whole numbers of frames: 0.28125 s is 9 and still runs,
// 0.3125 s is 10 and walks. The window is counted from the release, not from the first press.
TEST_F(CharacterMove, ASecondPressSoonAfterTheReleaseRunsUnlessTheCheckpointForbidsIt) {
  struct Case {
    const char* name;
    double gap;  // seconds from the release to the second press
    bool cantRun;
    bool runs;
  };
  const Case cases[] = {
      {"quick", 0.125, false, true},
      {"just inside the window", 0.28125, false, true},
      {"just past the window", 0.3125, false, false},
      {"slow", 1.0, false, false},
      {"quick but running is forbidden", 0.125, true, false},
  };
  for (const Case& c : cases) {
    for (bool right : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (right ? ", right" : ", left"));
      // Set before the presses, because the choice between walking and running is checked right
      // after the second press, with no frame in between.
      checkpoint.rules.CantRun = c.cantRun;
      PlaceAt(0);
      auto down = [&] { right ? move->OnClickRight_Down() : move->OnClickLeft_Down(); };
      auto up = [&] { right ? move->OnClickRight_Up() : move->OnClickLeft_Up(); };
      Frames(16);  // far from any earlier release
      down();
      EXPECT_FALSE(move->isRunning) << "a first press walks";
      Frames(2);
      up();
      Frames(static_cast<int>(c.gap / kFrame));
      down();
      EXPECT_EQ(move->isRunning, c.runs);
      Frames(4);
      up();
      EXPECT_FALSE(move->isRunning) << "letting go stops the run";
      Frames(16);
    }
  }
}

// 32 frames make one second, so the distance covered equals the speed.
TEST_F(CharacterMove, RunningCoversTheRunSpeedAndWalkingTheWalkSpeed) {
  PlaceAt(0);
  move->OnClickRight_Down();
  Frames(32);
  EXPECT_NEAR(X(), body->StepValue, 1e-3);
  // Release and press with no frame between them: a gap of zero, well inside the window for
  // running.
  move->OnClickRight_Up();
  move->OnClickRight_Down();
  const float before = X();
  Frames(32);
  EXPECT_NEAR(X() - before, body->RunStepValue, 1e-3);
  EXPECT_TRUE(avatarAnimator->GetBool("Run"));
  EXPECT_TRUE(avatarAnimator->GetBool("Walk"));
}

TEST_F(CharacterMove, HoldingRightAtTheLimitStandsFacingRightWithFootstepsGoingOn) {
  PlaceAt(19);
  move->OnClickRight_Down();
  Frames(32);
  EXPECT_FLOAT_EQ(X(), 20) << "the last step ends on the limit";
  EXPECT_FLOAT_EQ(Facing(), 1);
  // Walk tells whether the character really moves, IsMoving whether a direction is still wanted;
  // at the limit the two differ.
  EXPECT_FALSE(avatarAnimator->GetBool("Walk"));
  EXPECT_TRUE(move->IsMoving()) << "the button is still held";
  // Footsteps are 0.22 s long: over two seconds at the limit, one after another keeps sounding.
  int sounding = 0;
  for (int i = 0; i < 64; ++i) {
    Frames(1);
    sounding += footsteps->isPlaying() ? 1 : 0;
  }
  // A footstep lasts about 7 frames. With one silent frame after each, some 56 of the 64 would
  // still sound, so 48 leaves room for short gaps but not for long pauses.
  EXPECT_GT(sounding, 48) << "footsteps follow each other back to back";
  move->OnClickRight_Up();
  Frames(1);
  EXPECT_FALSE(move->footstepPlaying);
}

TEST_F(CharacterMove, HoldingLeftAtTheLeftLimitKeepsFacingLeft) {
  // Only 0.05 units from the limit, so the step has to be cut short to end exactly on -20.
  PlaceAt(-19.95f);
  move->OnClickLeft_Down();
  Frames(8);
  EXPECT_FLOAT_EQ(X(), -20);
  EXPECT_FLOAT_EQ(Facing(), -1);
  EXPECT_FALSE(avatarAnimator->GetBool("Walk"));
}

// No frame runs here: the flags have to be right as soon as each call returns. The direction
// pressed first wins until it is released.
TEST_F(CharacterMove, PressesDuringAnAutomaticWalkOrWhileTheOtherDirectionIsHeldAreIgnored) {
  PlaceAt(0);
  move->OnClickRight_Down();
  move->OnClickLeft_Down();
  EXPECT_TRUE(move->goRight);
  EXPECT_FALSE(move->goLeft);
  move->OnClickRight_Up();

  move->MoveToPos(5, {});
  move->OnClickLeft_Down();
  // The walk to 5 also uses goRight, so a button release that cleared the flag would strand the
  // walk halfway.
  move->OnClickRight_Up();
  EXPECT_TRUE(move->goRight) << "a release during the walk does not stop it";
  EXPECT_FALSE(move->goLeft);
  EXPECT_TRUE(move->isAutoMove);
}

TEST_F(CharacterMove, AnAutomaticWalkArrivesCallsBackOnceAndIsForgotten) {
  PlaceAt(0);
  int arrived = 0;
  move->MoveToPos(3, [&] { ++arrived; });
  // More frames than the walk needs, so a second call after arrival would be counted. The callback
  // is also emptied, which keeps a later stop from calling it again.
  Frames(60);
  EXPECT_EQ(arrived, 1);
  EXPECT_NEAR(X(), 3, Story_CharacterMove::kArriveDistance);
  EXPECT_FALSE(move->IsMoving());
  EXPECT_FALSE(move->end_MoveToPos);
  EXPECT_FALSE(avatarAnimator->GetBool("Walk"));
}

// Only a target strictly to the right sets goRight; an equal one falls to the left. One frame is
// enough to notice the arrival, and the position does not change.
TEST_F(CharacterMove, AnAutomaticWalkToWhereTheCharacterStandsGoesLeftAndEndsInTheSameFrame) {
  PlaceAt(2);
  int arrived = 0;
  move->MoveToPos(2, [&] { ++arrived; });
  EXPECT_TRUE(move->goLeft);
  EXPECT_FALSE(move->goRight);
  Frames(1);
  EXPECT_EQ(arrived, 1);
  EXPECT_FLOAT_EQ(X(), 2);
}

// The targets at 35 and -35 can never be reached, so stopping at the limit has to count as the end
// of the walk. Starting 2 units away, 64 frames are ample.
TEST_F(CharacterMove, AnAutomaticWalkBeyondALimitEndsAtTheLimitAndCallsBack) {
  for (float target : {35.0f, -35.0f}) {
    SCOPED_TRACE(target);
    PlaceAt(target > 0 ? 18 : -18);
    int arrived = 0;
    move->MoveToPos(target, [&] { ++arrived; });
    Frames(64);
    EXPECT_EQ(arrived, 1) << "the caller is not left waiting";
    EXPECT_FLOAT_EQ(X(), target > 0 ? 20 : -20);
    EXPECT_FALSE(move->IsMoving());
  }
}

TEST_F(CharacterMove, StopMoveToPosEndsTheWalkWithoutCallingBack) {
  PlaceAt(0);
  int arrived = 0;
  move->MoveToPos(10, [&] { ++arrived; });
  Frames(8);
  move->StopMoveToPos();
  const float stopped = X();
  // 400 frames are 12.5 s, far more than the 10 units would take, so a walk that was merely paused
  // would have arrived by now.
  Frames(400);
  EXPECT_EQ(arrived, 0);
  EXPECT_FLOAT_EQ(X(), stopped);
  EXPECT_FALSE(move->IsMoving());
}

TEST_F(CharacterMove, ALongFrameDoesNotCarryAnAutomaticWalkPastItsTarget) {
  PlaceAt(0);
  int arrived = 0;
  // Makes one frame's step twice the distance to the target. Without shortening the step to the
  // target, the character would end at 2 instead of 1.
  move->isRunning = true;
  move->MoveToPos(1, [&] { ++arrived; });
  world->RunFrame(1.0 / 3);  // a slow frame: 2 units at the run speed
  EXPECT_EQ(arrived, 1);
  EXPECT_FLOAT_EQ(X(), 1);
}

TEST_F(CharacterMove, ABlockAppearingLeftOfTheCharacterPullsItBackAndGoingRestoresTheLimit) {
  PlaceAt(12);
  platform::Object* blockObject = world->CreateObject("Van", manager->Envs[0].Obj.Get());
  // Switched off first, so that the block takes effect only once its direction and position are
  // set.
  blockObject->SetActive(false);
  auto* block = blockObject->AddComponent<street::Story_EnvBlock>();
  block->BlockDirection = street::Story_EnvBlock::Direction::Right;
  block->Pos = 5;
  EXPECT_FLOAT_EQ(X(), 12);
  blockObject->SetActive(true);
  EXPECT_FLOAT_EQ(X(), 5) << "pulled back at once";
  // A block facing Right caps the right side: the limit drops from the environment's 20 to 5, and
  // a character beyond it is moved without waiting for a frame.
  EXPECT_FLOAT_EQ(move->limitMaxX, 5);

  blockObject->SetActive(false);
  EXPECT_FLOAT_EQ(move->limitMaxX, 20);
  EXPECT_TRUE(manager->Blocks.empty());

  auto* left = blockObject->AddComponent<street::Story_EnvBlock>();
  left->BlockDirection = street::Story_EnvBlock::Direction::Left;
  left->Pos = 8;
  // Both blocks sit on one object, so switching it on brings both back. Each sets its own side,
  // even though 8 and 5 leave no room between them; only the limits are checked here.
  blockObject->SetActive(true);
  EXPECT_EQ(manager->Blocks.size(), 2u);
  EXPECT_FLOAT_EQ(move->limitMinX, 8);
  EXPECT_FLOAT_EQ(move->limitMaxX, 5) << "both blocks hold while both are active";
}

TEST_F(CharacterMove, PlacingTheCharacterStopsItAndIsNotClampedAndFacingIsSetWithoutMoving) {
  move->OnClickRight_Down();
  // 25 lies beyond the limit of 20, and the held button must not survive the placing.
  move->Active({25, -3, 0});
  EXPECT_FALSE(move->IsMoving());
  EXPECT_FLOAT_EQ(X(), 25) << "the given position is taken as it is";
  EXPECT_FLOAT_EQ(body->Body().WorldPosition().y, -3);
  move->SetForward(false);
  EXPECT_FLOAT_EQ(Facing(), -1);
  EXPECT_FLOAT_EQ(X(), 25);
  Frames(2);
  // The animator gets the walking speed even while the character stands.
  EXPECT_FLOAT_EQ(avatarAnimator->GetFloat("WalkSpeed"), body->StepValue);
}

TEST_F(CharacterMove, TheAvatarAnimatorShowsWalkRunAndIdleFrames) {
  PlaceAt(0);
  Frames(2);
  EXPECT_EQ(avatarAnimator->currentStateName(), "Idle");
  move->OnClickRight_Down();
  Frames(2);
  EXPECT_EQ(avatarAnimator->currentStateName(), "Walk");
  // Again no frame between release and press, so this second press runs.
  move->OnClickRight_Up();
  move->OnClickRight_Down();
  Frames(2);
  EXPECT_EQ(avatarAnimator->currentStateName(), "Run");
  move->OnClickRight_Up();
  Frames(2);
  EXPECT_EQ(avatarAnimator->currentStateName(), "Idle");
  // Sadness replaces the idle state only; digging, asked for below, still takes over from it.
  body->SetSad(true);
  Frames(2);
  EXPECT_EQ(avatarAnimator->currentStateName(), "SadIdle");
  move->GoToDig();
  Frames(2);
  EXPECT_EQ(avatarAnimator->currentStateName(), "Dig");
}

}  // namespace
}  // namespace streettest
