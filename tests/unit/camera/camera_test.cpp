// Camera conversions between viewport, screen and world, the main camera and the grey effect.

#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/camera/grey_effect.h"
#include "platform/camera/screen.h"
#include "platform/object.h"
#include "platform/world.h"

namespace {

using platform::Camera;
using platform::Screen;
using platform::Vec3;
using platform::World;

// Checks orthographic cameras by converting known points both ways and comparing each axis within
// 0.001. The Cameras fixture supplies a World and places cameras in it; half the view's height is
// orthographicSize, and half its width is that times the aspect, which follows the Screen. Screen
// is shared static state, so it is put back after each test. The remaining tests cover which
// camera counts as main, the smallest screen size and the strength of the grey effect.
void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3);
  EXPECT_NEAR(actual.y, expected.y, 1e-3);
  EXPECT_NEAR(actual.z, expected.z, 1e-3);
}

class Cameras : public ::testing::Test {
 protected:
  // Without this an 800 × 400 screen set by one test would carry over and break another that
  // expects 16:9.
  void TearDown() override { Screen::Reset(); }
  World::Options Options() {
    World::Options o;
    o.assets = std::string(KUCHEH_TEST_DATA_DIR) + "/physics";
    return o;
  }
  Camera* MakeCamera(const char* name, Vec3 position, float size) {
    platform::Object* o = world.CreateObject(name);
    o->transform().position = position;
    auto* camera = o->AddComponent<Camera>();
    camera->orthographicSize = size;
    return camera;
  }
  // Options runs while the fixture is still being constructed, so it must not use world or other
  // members.
  World world{Options()};
};

TEST_F(Cameras, ViewportCornersOfAMovedCameraLandAroundItsPosition) {
  Camera* camera = MakeCamera("Cam", {10, -3, -10}, 2);
  EXPECT_FLOAT_EQ(camera->aspect(), 16.0f / 9.0f);
  const float w = 2 * 16.0f / 9.0f;  // half the width
  struct Case {
    Vec3 viewport;
    Vec3 world;
  };
  // The z of a viewport point is the distance in front of the camera: −10 + 10 gives world z 0,
  // and 0 gives −10. The last row lies 0.03 of the full width 2w from the left edge, hence 0.06w.
  const Case cases[] = {
      {{0.5f, 0.5f, 10}, {10, -3, 0}},
      {{0, 0, 10}, {10 - w, -5, 0}},
      {{1, 1, 0}, {10 + w, -1, -10}},
      {{0.03f, 0.5f, 10}, {10 - w + 0.06f * w, -3, 0}},
  };
  for (const Case& c : cases) {
    ExpectNear(camera->ViewportToWorld(c.viewport), c.world);
    ExpectNear(camera->WorldToViewport(c.world), c.viewport);
  }
}

TEST_F(Cameras, ScreenPixelsGrowDownwardFromTheTopLeft) {
  Screen::SetSize(800, 400);
  Camera* camera = MakeCamera("Cam", {1, 1, -10}, 1);  // sees x -1..3, y 0..2
  struct Case {
    Vec3 screen;
    Vec3 world;
  };
  // The view is 4 wide and 2 high. Pixel (200, 300) is a quarter across, −1 + 1 = 0, and three
  // quarters down, 2 − 1.5 = 0.5.
  const Case cases[] = {
      {{0, 0, 10}, {-1, 2, 0}},
      {{800, 400, 10}, {3, 0, 0}},
      {{200, 300, 10}, {0, 0.5f, 0}},
  };
  for (const Case& c : cases) {
    ExpectNear(camera->ScreenToWorld(c.screen), c.world);
    ExpectNear(camera->WorldToScreen(c.world), c.screen);
  }
}

TEST_F(Cameras, RoundTripsSurviveMovingZoomingAndRollingTheCamera) {
  Camera* camera = MakeCamera("Cam", {0, 0, -10}, 5);
  // The last point is outside some of the views and off the z = 0 plane, so the conversions must
  // neither clamp to the view nor lose depth.
  const Vec3 points[] = {{0, 0, 0}, {3.5f, -2, 0}, {-12, 7.25f, 4}};
  struct Pose {
    Vec3 position;
    float size;
    float roll;
  };
  const Pose poses[] = {{{0, 0, -10}, 5, 0}, {{-40, 12, -10}, 3, 0}, {{7, 7, -5}, 8, 30}};
  for (const Pose& p : poses) {
    // One camera is changed in place, so each conversion has to use its current pose and size.
    camera->object().transform().position = p.position;
    camera->object().transform().rotation.z = p.roll;
    camera->orthographicSize = p.size;
    for (Vec3 w : points) {
      ExpectNear(camera->ScreenToWorld(camera->WorldToScreen(w)), w);
      ExpectNear(camera->ViewportToWorld(camera->WorldToViewport(w)), w);
    }
  }
}

TEST_F(Cameras, ARolledCameraTurnsItsView) {
  Camera* camera = MakeCamera("Cam", {1, 0, -10}, 1);
  camera->object().transform().rotation.z = 90;
  // The right edge of the view now lies above the camera.
  ExpectNear(camera->ViewportToWorld({1, 0.5f, 10}), {1, 16.0f / 9.0f, 0});
  // The view's bounds stay aligned to the axes, so a quarter turn swaps width and height.
  const platform::Rect view = camera->WorldView();
  EXPECT_NEAR(view.width, 2, 1e-3);
  EXPECT_NEAR(view.height, 2 * 16.0f / 9.0f, 1e-3);
}

TEST_F(Cameras, TheMainCameraIsTheDeepestActiveOneMarkedMain) {
  Camera* plain = MakeCamera("Plain", {}, 5);
  plain->depth = 9;
  // Depth alone does not qualify a camera: this one has depth 9 but no mark, and the answer is
  // null.
  EXPECT_EQ(Camera::Main(world), nullptr);

  // The tag and the main flag are two ways to mark a camera, and they count equally.
  Camera* tagged = MakeCamera("Tagged", {}, 5);
  tagged->object().SetTag(Camera::kMainTag);
  Camera* flagged = MakeCamera("Flagged", {}, 5);
  flagged->main = true;
  EXPECT_EQ(Camera::Main(world), tagged);  // equal depth: the first in world order

  flagged->depth = 1;
  EXPECT_EQ(Camera::Main(world), flagged);
  // A camera drops out when its object is inactive or, as below, when the component itself is
  // disabled.
  flagged->object().SetActive(false);
  EXPECT_EQ(Camera::Main(world), tagged);
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::Main(world), nullptr);
}

TEST_F(Cameras, ScreenSizesBelowAPixelAreTakenAsOne) {
  // Each side is raised to 1 separately, which also keeps the aspect from dividing by zero.
  Screen::SetSize(0, -5);
  EXPECT_EQ(Screen::width(), 1);
  EXPECT_EQ(Screen::height(), 1);
  EXPECT_FLOAT_EQ(Screen::aspect(), 1);
}

TEST_F(Cameras, GreyBlendIsClampedAndZeroWhenTheEffectIsOff) {
  Camera* camera = MakeCamera("Cam", {}, 5);
  auto* grey = camera->object().AddComponent<platform::GreyEffect>();
  grey->SetBlend(1.7f);
  EXPECT_FLOAT_EQ(grey->blend, 1);
  grey->SetBlend(-2);
  EXPECT_FLOAT_EQ(grey->blend, 0);
  grey->blend = 0.4f;
  EXPECT_FLOAT_EQ(grey->EffectiveBlend(), 0.4f);
  // Switching off leaves the stored blend alone; only EffectiveBlend reports 0.
  grey->SetEnabled(false);
  EXPECT_FLOAT_EQ(grey->EffectiveBlend(), 0);

  std::string error;
  // The effect is still disabled here, so a call by name reaches a disabled component too.
  EXPECT_TRUE(world.Invoke(camera->object(), "GreyEffect", "SetBlend", platform::Json(0.25), &error)) << error;
  EXPECT_FLOAT_EQ(grey->blend, 0.25f);
}

}  // namespace
