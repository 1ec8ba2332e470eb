// Camera clips: how long a flight lasts in each mode, where the camera is along it, the eased
// progress over the whole clip, the black entry and exit, and a second Play over the first.

#include <gtest/gtest.h>

#include <cmath>

#include "cinema/cam_clip.h"
#include "cinema/cam_clip_player.h"
#include "core/story_hooks.h"
#include "platform/camera/camera.h"
#include "platform/object.h"
#include "platform/world.h"
#include "../support/frames.h"

namespace {

using cinema::CamClip;
using cinema::CamClipPlayer;
using platform::Vec3;

// Drives camera clips in two ways. The placing tests call the clip's own timeline and blend
// methods, where the progress given is used as it is. The player tests start a clip through the
// player and step world frames, so easing, black page, freeze and callback come into play. ShotAt
// varies only the values a test needs, and ClipRig supplies the scene: a street camera, a player
// with its black page, and a clip whose camera sits under a switched-off root. Progress is read
// back from the camera's position and size and from which objects are active.
CamClip::Shot ShotAt(float x, float zoom, float timeToNext = 1) {
  CamClip::Shot s;
  s.Pos = {x, 0, -10};
  s.Zoom = zoom;
  s.TimeToNext = timeToNext;
  return s;
}

// A freeze stack that counts, standing in for the street's controller.
struct CountingStage : core::CharacterFreeze {
  // depth is the net count and freezes the total of calls, so a thaw followed by a new freeze
  // shows in freezes even when depth ends the same.
  int depth = 0, freezes = 0;
  void FreezeCharacter() override { ++depth, ++freezes; }
  void UnFreeze() override { --depth; }
  // Registered for exactly its own lifetime, so a test must create the stage before calling Play,
  // and the hooks keep no pointer to it afterwards.
  CountingStage() { core::StoryHooks::RegisterFreeze(this); }
  ~CountingStage() override { core::StoryHooks::UnregisterFreeze(this); }
};

// The raw pointers refer to objects made in this world, so they are good only as long as the rig
// lives.
struct ClipRig {
  platform::World world;
  platform::Camera* street;
  platform::Object* black;
  CamClipPlayer* player;
  CamClip* clip;
  platform::Camera* clipCam;

  ClipRig() {
    platform::Object* streetObj = world.CreateObject("Main Camera");
    streetObj->SetTag("MainCamera");
    // The position and size differ from the clip camera's, so the live-shot test can tell which of
    // the two cameras was read.
    streetObj->transform().position = {7, 1, -10};
    street = streetObj->AddComponent<platform::Camera>();
    street->orthographicSize = 3.6f;

    platform::Object* playerObj = world.CreateObject("ClipPlayer");
    black = world.CreateObject("Black", playerObj);
    player = playerObj->AddComponent<CamClipPlayer>();
    player->_blackPageObj = platform::ObjectRef(black);
    black->SetActive(false);

    platform::Object* clipObj = world.CreateObject("Clip");
    platform::Object* root = world.CreateObject("Root", clipObj);
    platform::Object* camObj = world.CreateObject("Cam", root);
    clipCam = camObj->AddComponent<platform::Camera>();
    // The clip's camera is flagged main as well, yet a shot on the main camera must still resolve
    // to the street's.
    clipCam->main = true;
    clipCam->depth = 10;
    clip = clipObj->AddComponent<CamClip>();
    clip->Obj = platform::ObjectRef(root);
    clip->CamT = platform::ObjectRef(camObj);
    clip->Cam = platform::ComponentRef<platform::Camera>(clipCam);
    // Only the root is switched off. The clip component sits on its parent, which stays active, so
    // the clip can be played while its view is hidden.
    root->SetActive(false);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.RunFrame(kQuarterSecondFrame);
  }
  // World position, because the camera is nested two levels deep. The parents are left where they
  // were created, so this equals the shot's x.
  float CamX() const { return clipCam->object().WorldPosition().x; }
};

TEST(CamClipDuration, TimeModeSumsAllButTheLastShotAndDistanceModeIsItsAuthoredTime) {
  ClipRig rig;
  CamClip& clip = *rig.clip;
  // 1 + 2 = 3; counting the last shot would give 8.
  clip.Shots = {ShotAt(0, 3, 1), ShotAt(1, 3, 2), ShotAt(5, 3, 5)};
  EXPECT_FLOAT_EQ(clip.GetFullDuration(), 3) << "the last shot's TimeToNext is ignored";
  clip.CurrentMode = CamClip::MoveType::Distance;
  // 4 matches neither the summed times (3) nor the path length (5), so neither can pass for it.
  clip.DistanceMode_FullTime = 4;
  EXPECT_FLOAT_EQ(clip.GetFullDuration(), 4) << "whatever the distances";
  clip.CurrentMode = static_cast<CamClip::MoveType>(7);
  EXPECT_FLOAT_EQ(clip.GetFullDuration(), 1) << "a mode the clip does not know";
}

TEST(CamClipPlacing, SegmentsShareTheTimelineByTimeOrByLength) {
  ClipRig rig;
  CamClip& clip = *rig.clip;
  // Stretches of length 1 and 3; times 3 and 1: the same progress lands differently.
  clip.Shots = {ShotAt(0, 2, 3), ShotAt(1, 4, 1), ShotAt(4, 6, 9)};
  // Worked by time: 0.375 of 4 units is 1.5, half of the first stretch's 3, giving x 0.5 and zoom
  // 3. By length: 0.625 of 4 is 2.5, which is 1.5 into the second stretch of 3, giving x 2.5 and
  // zoom 5. The last shot's time of 9 must not count, or the total would be 13.
  const struct {
    CamClip::MoveType mode;
    float f, x, zoom;
  } cases[] = {
      {CamClip::MoveType::Time, 0.375f, 0.5f, 3},   // half of the first (3 of 4 time units)
      {CamClip::MoveType::Time, 0.875f, 2.5f, 5},   // half of the second
      {CamClip::MoveType::Distance, 0.125f, 0.5f, 3},  // half of the first (1 of 4 length units)
      {CamClip::MoveType::Distance, 0.625f, 2.5f, 5},  // half of the second
      {CamClip::MoveType::Distance, 1.5f, 4, 6},       // clamped to the end
      {CamClip::MoveType::Time, -1, 0, 2},             // clamped to the start
  };
  for (const auto& c : cases) {
    clip.CurrentMode = c.mode;
    clip.UpdateByTimeLine(c.f);
    EXPECT_NEAR(rig.CamX(), c.x, 1e-5) << "f " << c.f;
    EXPECT_NEAR(rig.clipCam->orthographicSize, c.zoom, 1e-5) << "f " << c.f;
  }
}

TEST(CamClipPlacing, OneShotHoldsNoShotsLeaveTheCameraAndShotsInOnePlaceDoNotDivideByZero) {
  ClipRig rig;
  CamClip& clip = *rig.clip;
  // 9 is a marker that no shot uses, so any write by the empty clip would show.
  rig.clipCam->object().transform().position = {9, 9, -10};
  clip.UpdateByTimeLine(0.5f);
  EXPECT_FLOAT_EQ(rig.CamX(), 9) << "no shots: not moved";
  clip.Shots = {ShotAt(2, 3)};
  clip.UpdateByTimeLine(0.7f);
  EXPECT_FLOAT_EQ(rig.CamX(), 2);
  clip.CurrentMode = CamClip::MoveType::Distance;
  // Both shots share a position, so the total length is 0 and a plain division for the share of
  // the path would give no usable number.
  clip.Shots = {ShotAt(1, 3), ShotAt(1, 5)};
  clip.UpdateByTimeLine(0.0f);
  EXPECT_TRUE(std::isfinite(rig.clipCam->orthographicSize));
  EXPECT_FLOAT_EQ(rig.clipCam->orthographicSize, 5) << "a stretch of no length is arrived at";
}

TEST(CamClipPlacing, AShotOnTheMainCameraFollowsTheStreetCameraLive) {
  ClipRig rig;
  CamClip& clip = *rig.clip;
  CamClip::Shot live;
  live.GoToMainCamera = true;
  clip.Shots = {ShotAt(0, 2, 2), live};
  clip.UpdateByTimeLine(1);
  EXPECT_FLOAT_EQ(rig.CamX(), 7);
  EXPECT_FLOAT_EQ(rig.clipCam->orthographicSize, 3.6f);
  // The shots are left untouched between the two calls, so only a fresh read of the street camera
  // can give -3.
  rig.street->object().transform().position.x = -3;
  clip.UpdateByTimeLine(1);
  EXPECT_FLOAT_EQ(rig.CamX(), -3) << "read when the flight reaches it, not when authored";
}

TEST(CamClipPlacing, RotationsAreBlendedAndNormalised) {
  ClipRig rig;
  CamClip& clip = *rig.clip;
  CamClip::Shot a = ShotAt(0, 3), b = ShotAt(0, 3);
  a.Rot = cinema::Quaternion::FromPlaneDegrees(0);
  b.Rot = cinema::Quaternion::FromPlaneDegrees(90);
  // Halfway between the two, a plain average of the quaternions has a length of about 0.92, so it
  // has to be normalised before it is a rotation again.
  clip.LerpShot(a, b, 0.5f);
  EXPECT_NEAR(rig.clipCam->object().transform().rotation.z, 45, 1e-3);
  clip.LerpShot(a, b, 3);
  EXPECT_NEAR(rig.clipCam->object().transform().rotation.z, 90, 1e-3) << "the fraction is clamped";
}

TEST(CamClipPlayer, TheFlightIsEasedOverTheWholeClipAndEndsWhenTimeReachesItsLength) {
  ClipRig rig;
  CountingStage stage;
  rig.clip->Shots = {ShotAt(0, 3, 1), ShotAt(10, 3, 1), ShotAt(20, 3, 2)};  // 2 s
  int ended = 0;
  rig.player->Play(rig.clip, [&] { ++ended; });
  EXPECT_TRUE(rig.clip->Obj.Get()->activeSelf()) << "no black: the flight starts at once";
  EXPECT_EQ(stage.depth, 1);
  rig.Frames(1);  // t 0.25: progress 1/8, eased 4/512
  EXPECT_NEAR(rig.player->flow(), 4.0f / 512, 1e-6);
  // With an ease per stretch the camera would already be at 10 * 4/64 = 0.625; one ease over the
  // whole clip puts it at about 0.156.
  EXPECT_NEAR(rig.CamX(), 20 * 4.0f / 512, 1e-4) << "one ease over both stretches";
  rig.Frames(3);  // t 1.0: half
  EXPECT_FLOAT_EQ(rig.player->flow(), 0.5f);
  EXPECT_NEAR(rig.CamX(), 10, 1e-4);
  rig.Frames(3);  // t 1.75
  EXPECT_TRUE(rig.player->isPlaying());
  EXPECT_EQ(ended, 0);
  rig.Frames(1);  // t 2.0: the first frame at the duration
  EXPECT_FALSE(rig.player->isPlaying());
  // The closing frame still places the camera on the last shot before the view is switched off.
  EXPECT_FLOAT_EQ(rig.CamX(), 20);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(stage.depth, 0) << "unfrozen at the finish";
  EXPECT_FALSE(rig.clip->Obj.Get()->activeSelf()) << "the street's camera is back";
  rig.Frames(4);
  EXPECT_EQ(ended, 1) << "once";
}

TEST(CamClipPlayer, BlackEntryStartsTheFlightAt018UnderTheBlackWhichGoesAt05AndTheExitMirrorsIt) {
  ClipRig rig;
  CountingStage stage;
  rig.clip->StartWithBlack = true;
  rig.clip->EndWithBlack = true;
  rig.clip->Shots = {ShotAt(0, 3, 1), ShotAt(4, 3, 1)};  // 1 s
  int ended = 0;
  rig.player->Play(rig.clip, [&] { ++ended; });
  EXPECT_TRUE(rig.black->activeSelf()) << "the cut to black is at once";
  EXPECT_FALSE(rig.clip->Obj.Get()->activeSelf());
  // Frames of 0.06 s: 0.18 and 0.5 fall inside frames 3 and 9.
  double t = 0;
  double flightStart = -1, blackGone = -1;
  while (t < 0.6) {
    rig.world.RunFrame(0.06);
    t += 0.06;
    if (flightStart < 0 && rig.clip->Obj.Get()->activeSelf()) flightStart = t;
    if (blackGone < 0 && !rig.black->activeSelf()) blackGone = t;
  }
  // Each pair of checks allows up to one frame late but not early; the 1e-9 absorbs the rounding
  // of the summed 0.06 steps.
  EXPECT_NEAR(flightStart, 0.18, 0.061);
  EXPECT_GE(flightStart, 0.18 - 1e-9);
  EXPECT_NEAR(blackGone, 0.5, 0.061);
  EXPECT_GE(blackGone, 0.5 - 1e-9);
  EXPECT_TRUE(rig.player->isPlaying());
  // The flight takes its whole second once started; then the exit.
  while (rig.player->isPlaying()) rig.world.RunFrame(0.06);
  EXPECT_TRUE(rig.black->activeSelf()) << "the exit cuts to black";
  EXPECT_TRUE(rig.clip->Obj.Get()->activeSelf()) << "the clip's view stays under the black until 0.18 s";
  // The flight is over, but the callback and the thaw wait for the moment under the black when the
  // view switches back.
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(stage.depth, 1);
  // Four frames are 0.24 s, past the switch at 0.18 but short of 0.5. The six after them bring it
  // to 0.6 s, when the black must be gone.
  for (int i = 0; i < 4; ++i) rig.world.RunFrame(0.06);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(stage.depth, 0);
  EXPECT_FALSE(rig.clip->Obj.Get()->activeSelf());
  EXPECT_TRUE(rig.black->activeSelf()) << "the black stays until 0.5 s";
  for (int i = 0; i < 6; ++i) rig.world.RunFrame(0.06);
  EXPECT_FALSE(rig.black->activeSelf());
  EXPECT_FALSE(rig.player->busy());
}

TEST(CamClipPlayer, AClipWithoutBlackRightAfterABlackExitIsNotLeftUnderTheBlack) {
  ClipRig rig;
  rig.clip->EndWithBlack = true;
  rig.clip->Shots = {ShotAt(0, 3, 0.25f), ShotAt(4, 3, 1)};
  int ended = 0;
  rig.player->Play(rig.clip, [&] { ++ended; });
  while (ended == 0) rig.world.RunFrame(0.06);
  ASSERT_TRUE(rig.black->activeSelf()) << "the exit's black is still up";
  rig.clip->EndWithBlack = false;
  // Called between the exit's 0.18 s and 0.5 s marks, while the black is still waiting to go. No
  // callback is passed, and the 0.25 s flight ends within the frames below, so ending without one
  // has to work.
  rig.player->Play(rig.clip, {});
  EXPECT_FALSE(rig.black->activeSelf());
  for (int i = 0; i < 12; ++i) rig.world.RunFrame(0.06);
  EXPECT_FALSE(rig.black->activeSelf());
}

TEST(CamClipPlayer, AClipOfNoLengthEndsOnItsFirstFrame) {
  ClipRig rig;
  // The duration is 0, so progress cannot come from dividing time by it; the clip has to land on
  // its last shot.
  rig.clip->Shots = {ShotAt(3, 3, 0), ShotAt(5, 3, 0)};
  int ended = 0;
  rig.player->Play(rig.clip, [&] { ++ended; });
  rig.Frames(1);
  EXPECT_EQ(ended, 1);
  EXPECT_FLOAT_EQ(rig.CamX(), 5);
}

TEST(CamClipPlayer, ASecondPlayReplacesTheFirstClipAndItsCallbackAndThawsOnce) {
  ClipRig rig;
  CountingStage stage;
  rig.clip->Shots = {ShotAt(0, 3, 4), ShotAt(4, 3, 1)};
  int first = 0, second = 0;
  rig.player->Play(rig.clip, [&] { ++first; });
  rig.Frames(2);
  // The same clip object is shortened from 4 s to 1 s, so four frames finish it only if the second
  // Play restarts the time.
  rig.clip->Shots = {ShotAt(0, 3, 1), ShotAt(4, 3, 1)};
  rig.player->Play(rig.clip, [&] { ++second; });
  EXPECT_FLOAT_EQ(rig.player->t(), 0);
  rig.Frames(4);
  EXPECT_EQ(first, 0) << "the first callback is dropped";
  EXPECT_EQ(second, 1);
  EXPECT_EQ(stage.depth, 0);
  // The second Play keeps the first one's freeze. A thaw and a new freeze would also end at depth
  // 0, but would count 2 here.
  EXPECT_EQ(stage.freezes, 1);
}

}  // namespace
