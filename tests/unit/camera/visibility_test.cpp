// Visibility notices as cameras move and pictures appear, stop drawing or are switched off.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/camera/visibility_system.h"
#include "platform/object.h"
#include "platform/visual_interfaces.h"
#include "platform/world.h"
#include "../support/frames.h"

namespace {

using platform::Camera;
using platform::Object;
using platform::Vec3;
using platform::World;
using Strings = std::vector<std::string>;

Strings& Notices() {
  static Strings notices;
  return notices;
}

// A unit square drawn at its object's position, which can stop drawing.
class TestPicture : public platform::Component, public platform::VisibleBounds {
 public:
  bool drawing = true;
  bool GetWorldBounds(platform::Rect& out) const override {
    if (!drawing) return false;
    const Vec3 p = object().WorldPosition();
    out = {p.x - 0.5f, p.y - 0.5f, 1, 1};
    return true;
  }
  void OnBecameVisible() override { Notices().push_back(object().name() + " visible"); }
  void OnBecameInvisible() override { Notices().push_back(object().name() + " invisible"); }
};
KUCHEH_COMPONENT(TestPicture);

// Another component of the same object, to see that notices reach every active component.
class VisibilityEcho : public platform::Component {
 public:
  void OnBecameVisible() override { Notices().push_back(object().name() + " echo visible"); }
  void OnBecameInvisible() override { Notices().push_back(object().name() + " echo invisible"); }
};
KUCHEH_COMPONENT(VisibilityEcho);

class Visibility : public ::testing::Test {
 protected:
  void SetUp() override {
    Notices().clear();
    Object* o = world.CreateObject("Camera");
    o->transform().position = {0, 0, -10};
    camera = o->AddComponent<Camera>();
    camera->orthographicSize = 1;  // sees 16/9 either side and 1 above and below
  }
  World::Options Options() {
    World::Options o;
    o.assets = std::string(KUCHEH_TEST_DATA_DIR) + "/physics";
    return o;
  }
  TestPicture* Picture(const std::string& name, Vec3 position) {
    Object* o = world.CreateObject(name);
    o->transform().position = position;
    return o->AddComponent<TestPicture>();
  }
  // Runs a frame and hands back what was heard in it.
  Strings Frame() {
    Notices().clear();
    world.RunFrame(kFrame);
    return Notices();
  }
  World world{Options()};
  Camera* camera = nullptr;
};

TEST_F(Visibility, AMovingCameraBringsPicturesInAndOutOfView) {
  Picture("Machine", {0, 0, 0});
  // The view reaches 16/9 ≈ 1.78 to each side of the camera; the machine spans -0.5..0.5.
  struct Row {
    float cameraX;
    Strings heard;
  };
  const Row rows[] = {
      {10, {}},  // starts out of view: nothing to say
      {0, {"Machine visible"}},
      {0.5f, {}},
      {2.2f, {}},  // view from 0.42: still overlapping
      {2.4f, {"Machine invisible"}},  // view from 0.62
      {10, {}},
      {-2.2f, {"Machine visible"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.cameraX);
    camera->object().transform().position.x = r.cameraX;
    EXPECT_EQ(Frame(), r.heard);
  }
}

TEST_F(Visibility, APictureStartingInViewHearsOnItsFirstFrameWithEveryComponent) {
  TestPicture* p = Picture("Coin", {1, 0.5f, 0});
  p->object().AddComponent<VisibilityEcho>();
  Picture("Far", {30, 0, 0});
  EXPECT_EQ(Frame(), (Strings{"Coin visible", "Coin echo visible"}));
  EXPECT_TRUE(world.FindSystem<platform::VisibilitySystem>()->IsVisible(p->object().id()));
}

TEST_F(Visibility, AnyActiveCameraCounts) {
  Picture("Sign", {20, 0, 0});
  Object* second = world.CreateObject("Second");
  second->transform().position = {20, 0, -10};
  second->AddComponent<Camera>()->orthographicSize = 1;
  EXPECT_EQ(Frame(), (Strings{"Sign visible"}));
  second->SetActive(false);
  EXPECT_EQ(Frame(), (Strings{"Sign invisible"}));
  camera->object().transform().position.x = 19;
  EXPECT_EQ(Frame(), (Strings{"Sign visible"}));
  camera->SetEnabled(false);
  EXPECT_EQ(Frame(), (Strings{"Sign invisible"}));
}

TEST_F(Visibility, APictureThatStopsDrawingGoesOutOfView) {
  TestPicture* p = Picture("Dirt", {0, 0, 0});
  EXPECT_EQ(Frame(), (Strings{"Dirt visible"}));
  p->drawing = false;
  EXPECT_EQ(Frame(), (Strings{"Dirt invisible"}));
  p->drawing = true;
  EXPECT_EQ(Frame(), (Strings{"Dirt visible"}));

  // With the picture component off, the object's other components hear it.
  p->object().AddComponent<VisibilityEcho>();
  p->SetEnabled(false);
  EXPECT_EQ(Frame(), (Strings{"Dirt echo invisible"}));
}

TEST_F(Visibility, ASwitchedOffObjectHearsNothingAndIsSeenAfreshWhenBack) {
  TestPicture* p = Picture("Coin", {0, 0, 0});
  EXPECT_EQ(Frame(), (Strings{"Coin visible"}));
  p->object().SetActive(false);
  EXPECT_EQ(Frame(), Strings{});
  p->object().SetActive(true);
  EXPECT_EQ(Frame(), (Strings{"Coin visible"}));

  world.Destroy(&p->object());
  EXPECT_EQ(Frame(), Strings{});
  EXPECT_EQ(Frame(), Strings{});
}

TEST_F(Visibility, NoCameraMeansNothingIsInView) {
  Picture("Machine", {0, 0, 0});
  camera->object().SetActive(false);
  EXPECT_EQ(Frame(), Strings{});
  camera->object().SetActive(true);
  EXPECT_EQ(Frame(), (Strings{"Machine visible"}));
}

}  // namespace
