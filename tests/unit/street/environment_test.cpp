// The street's environments: which one is shown, where the character arrives, the camera's
// clamping and profiles, and what the main manager is told about the workplace.

#include <gtest/gtest.h>

#include "core/story_hooks.h"
#include "platform/object.h"
#include "street_world.h"

namespace streettest {
namespace {

using SpawnPoint = street::Story_EnvManager::Env::SpawnPoint;

// Four environments with different limits and arrival places, so that a wrong switch shows up as a
// wrong number. Environment 3 is 8 units wide, which the camera test needs as its case of a place
// smaller than the view.
class Environments : public StreetWorld {
 protected:
  void SetUp() override {
    // Each row gives the left and right edges, the walk limits, the default arrival place and then
    // the arrival points keyed by the environment left. Row 2 has points for 0 and 3 but none for
    // 1, so both the match and the fallback can be reached.
    Build({
        {-20, 20, -15, 15, {1, -2, 0}},
        {0, 30, 2, 28, {3, -2, 0}},
        {0, 40, 2, 38, {10, -2, 0}, {SpawnPoint{0, {36, -2, 0}}, SpawnPoint{3, {4, -2, 0}}}},
        {0, 8, 1, 7, {4, -2, 0}},  // narrower than the view
    });
  }
  bool Shown(int i) const { return manager->Envs[static_cast<size_t>(i)].Obj.Get()->activeSelf(); }
};

TEST_F(Environments, TheCheckpointsEnvironmentIsShownWhenTheStreetStartsAndOnlyIt) {
  EXPECT_EQ(manager->CurrentEnv, 0);
  EXPECT_TRUE(Shown(0));
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(Shown(i)) << i;
  EXPECT_EQ(world->states().Read("story.environment"), platform::Json(int64_t{0}));

  manager->SetEnv(2);
  EXPECT_TRUE(Shown(2));
  EXPECT_FALSE(Shown(0));
  EXPECT_EQ(manager->LastEnv, 0);
  // Environment 2 keeps profile 0 while environment 1 brings profile 1, so the profile comes from
  // the environment entered and not from the number of switches made.
  EXPECT_EQ(camera->CurrentProfile, 0);
  manager->SetEnv(1);
  EXPECT_EQ(camera->CurrentProfile, 1);
}

TEST_F(Environments, TheSpawnPointForTheEnvironmentLeftIsUsedAndOtherwiseTheDefault) {
  struct Case {
    int from, to;
    float x;
  };
  const Case cases[] = {
      {0, 2, 36},  // the point for arrivals from 0
      {1, 2, 10},  // no point for 1: the default place
      {3, 2, 4},
      {2, 1, 3},   // an environment without points
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    // The first call makes `from` the environment being left, whatever the previous case ended on.
    // The second then looks up its arrival point: 3 to 2 finds the point at x = 4, while 1 to 2
    // finds none and takes 10.
    manager->SetEnv(c.from);
    manager->SetEnv(c.to);
    EXPECT_FLOAT_EQ(X(), c.x);
    EXPECT_FLOAT_EQ(body->Body().WorldPosition().y, -2);
  }
}

TEST_F(Environments, ACheckpointWithItsOwnStartPlacesTheCharacterThereOnEveryChange) {
  checkpoint.rules.SpawnCustomPos = true;
  checkpoint.rules.CustomX = 6.5f;
  // The steps from 0 to 2 would otherwise land on the point at 36, and the steps to 1 and 0 on the
  // defaults 3 and 1. 6.5 is none of these, so the checkpoint's place must win over both kinds.
  for (int to : {2, 1, 0, 2}) {
    manager->SetEnv(to);
    EXPECT_FLOAT_EQ(X(), 6.5f) << to;
  }
}

TEST_F(Environments, AnUnknownEnvironmentIsRefusedAndTheShownOneStays) {
  manager->SetEnv(2);
  // One index past the four environments and one below zero. A refused call has to leave both the
  // number and the shown object alone, since Envs is indexed with that number.
  manager->SetEnv(7);
  manager->SetEnv(-1);
  EXPECT_EQ(manager->CurrentEnv, 2);
  EXPECT_TRUE(Shown(2));
}

TEST_F(Environments, TheWalkLimitsFollowTheEnvironment) {
  manager->SetEnv(1);
  // These are the walk limits 2 and 28, not the environment's edges 0 and 30.
  EXPECT_FLOAT_EQ(move->limitMinX, 2);
  EXPECT_FLOAT_EQ(move->limitMaxX, 28);
}

TEST_F(Environments, TheMainManagerIsToldTheWorkplaceOfTheShownEnvironment) {
  manager->Envs[1].GamePlayScene = core::SceneEnum::GamePlay_1;
  ASSERT_EQ(core::StoryHooks::Workplaces(), manager);
  EXPECT_EQ(core::StoryHooks::Workplaces()->CurrentWorkplaceScene(), core::SceneEnum::GamePlay_4);
  manager->SetEnv(1);
  EXPECT_EQ(core::StoryHooks::Workplaces()->CurrentWorkplaceScene(), core::SceneEnum::GamePlay_1);
  // Once the manager is gone the hook has to be empty, or later callers would follow a pointer to
  // a destroyed object. The frame lets the destruction run its course.
  world->Destroy(&manager->object());
  Frames(1);
  EXPECT_EQ(core::StoryHooks::Workplaces(), nullptr);
}

TEST_F(Environments, TheCameraKeepsTheViewInsideTheEnvironment) {
  const float half = camera->width / 2;
  // Half a view above 4 makes the view wider than environment 3, whose width is 8. Without that
  // the two narrow cases below would not test what they say.
  ASSERT_GT(half, 4) << "the view is measured when the camera starts";
  struct Case {
    const char* name;
    int env;
    float characterX;
    float cameraX;
  };
  const Case cases[] = {
      {"free in the middle", 0, 0, 0},
      {"held at the right end", 0, 19, 20 - half},
      {"held at the left end", 0, -19, -20 + half},
      {"narrower than the view: the left edge on the left limit", 3, 7, 0 + half},
      {"narrower than the view, character at the left", 3, 1, 0 + half},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager->SetEnv(c.env);
    // Entering an environment can change the profile, and the height expected below belongs to
    // profile 0, so it is set again after SetEnv. FixPos then places the camera at once, without a
    // frame.
    camera->CurrentProfile = 0;
    PlaceAt(c.characterX);
    camera->FixPos();
    EXPECT_FLOAT_EQ(world->states().Read("camera.x").AsNumber(), c.cameraX);
    EXPECT_FLOAT_EQ(camera->Rig().WorldPosition().y, 0 + 1) << "the profile's offset";
  }
}

TEST_F(Environments, TheCameraEasesTowardTheCharacterAndSnapsOnFixPos) {
  PlaceAt(0);
  camera->FixPos();
  PlaceAt(4);
  Frames(1);
  // One frame must cover part of the 4 units but not all of them. After 200 more the rest of the
  // way has shrunk to under a thousandth.
  const float eased = camera->Rig().WorldPosition().x;
  EXPECT_GT(eased, 0);
  EXPECT_LT(eased, 4);
  Frames(200);
  EXPECT_NEAR(camera->Rig().WorldPosition().x, 4, 1e-3);
}

TEST_F(Environments, ProfilesWrapAndZoomSnapsOnlyThroughSetProfile) {
  camera->SetProfile(0);
  EXPECT_FLOAT_EQ(view->orthographicSize, 5);
  camera->ChangePorfile();
  EXPECT_EQ(camera->CurrentProfile, 1);
  camera->ChangePorfile();
  EXPECT_EQ(camera->CurrentProfile, 0) << "past the last profile comes the first";
  const float measured = camera->width;
  camera->SetProfile(1);
  EXPECT_FLOAT_EQ(view->orthographicSize, 4);
  EXPECT_FLOAT_EQ(camera->width, measured) << "the view size stays as measured at the start";
  // Writing the field directly skips the snap that SetProfile makes, so the size has to ease from
  // 4 toward 5 and is caught between them after one frame.
  camera->CurrentProfile = 0;
  Frames(1);
  EXPECT_GT(view->orthographicSize, 4);
  EXPECT_LT(view->orthographicSize, 5);
}

TEST_F(Environments, IsInCameraCountsTheEdgesIn) {
  PlaceAt(0);
  camera->FixPos();
  const platform::Vec3 at = camera->Rig().WorldPosition();
  const float w = camera->width / 2, h = camera->height / 2;
  EXPECT_TRUE(camera->IsInCamera(at));
  // Two opposite corners touch all four edges, and the points 0.01 further out must fail.
  EXPECT_TRUE(camera->IsInCamera({at.x + w, at.y - h, 0}));
  EXPECT_TRUE(camera->IsInCamera({at.x - w, at.y + h, 0}));
  EXPECT_FALSE(camera->IsInCamera({at.x + w + 0.01f, at.y, 0}));
  EXPECT_FALSE(camera->IsInCamera({at.x, at.y - h - 0.01f, 0}));
}

TEST_F(Environments, SwitchTogglesBetweenTheCharacterAndTheSky) {
  platform::Object* sky = world->CreateObject("SkyPoint");
  sky->transform().position = {3, 9, 0};
  camera->SkyPos = platform::ObjectRef(sky);
  camera->Switch();
  EXPECT_EQ(camera->GetTarget(), sky);
  camera->Switch();
  EXPECT_EQ(camera->GetTarget(), &body->object());
}

}  // namespace
}  // namespace streettest
