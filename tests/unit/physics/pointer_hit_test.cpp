// Pointer hits on flat colliders through the main camera.

#include <gtest/gtest.h>

#include <string>

#include "platform/camera/camera.h"
#include "platform/camera/screen.h"
#include "platform/object.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/physics_system.h"
#include "platform/world.h"

namespace {

using platform::Object;
using platform::Screen;
using platform::Vec3;
using platform::World;

class TapTarget : public platform::Component, public platform::PointerTarget {
 public:
  bool accepts = true;
  int clicks = 0;
  bool AcceptsPointer() const override { return accepts; }
  void OnPointerClicked() override { ++clicks; }
};
KUCHEH_COMPONENT(TapTarget);

class PointerHits : public ::testing::Test {
 protected:
  void SetUp() override {
    // 1000 x 1000 pixels over a view of 10 x 10 units: 100 pixels a unit, (500, 500) is the
    // camera's centre at the origin.
    Screen::SetSize(1000, 1000);
    Object* cam = world.CreateObject("Camera");
    cam->transform().position = {0, 0, -10};
    cam->SetTag(platform::Camera::kMainTag);
    cam->AddComponent<platform::Camera>()->orthographicSize = 5;
  }
  void TearDown() override { Screen::Reset(); }
  World::Options Options() {
    World::Options o;
    o.assets = std::string(KUCHEH_TEST_DATA_DIR) + "/physics";
    return o;
  }
  Object* Target(const std::string& name, Vec3 position, bool withTarget) {
    Object* o = world.CreateObject(name);
    o->transform().position = position;
    o->AddComponent<platform::BoxCollider2D>()->size = {2, 2};
    if (withTarget) o->AddComponent<TapTarget>();
    return o;
  }
  std::string Hit(float x, float y) {
    Object* o = world.FindSystem<platform::PhysicsSystem>()->HitTest(world, {x, y});
    return o ? o->name() : "";
  }
  World world{Options()};
};

TEST_F(PointerHits, TheHighestTargetUnderThePointerWins) {
  Target("Back", {0, 0, 0}, true);
  Target("Front", {0.5f, 0, 1}, true);
  Target("NoHandler", {0, 0, 5}, false);      // a collider nobody listens on does not catch taps
  Target("Refusing", {0, 0, 9}, true)->GetComponent<TapTarget>()->accepts = false;
  Target("Top", {-3, 3, 0}, true);
  Target("Later", {3, 3, 0}, true);
  Target("Latest", {3, 3, 0}, true);          // same depth: the one placed last is on top
  struct Case {
    float x, y;
    const char* expected;
  };
  const Case cases[] = {
      {500, 500, "Front"},   // world (0, 0): both Back and Front
      {420, 500, "Back"},    // world (-0.8, 0): only Back
      {200, 200, "Top"},     // world (-3, 3): screen y grows downward, world y upward
      {200, 800, ""},        // world (-3, -3)
      {800, 200, "Latest"},  // world (3, 3)
      {50, 950, ""},         // world (-4.5, -4.5): nothing there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(Hit(c.x, c.y), c.expected);
  }
}

TEST_F(PointerHits, SwitchedOffTargetsAndAMissingCameraCatchNothing) {
  Object* front = Target("Front", {0, 0, 1}, true);
  Target("Back", {0, 0, 0}, true);
  front->GetComponent<TapTarget>()->SetEnabled(false);
  EXPECT_EQ(Hit(500, 500), "Back");
  front->GetComponent<TapTarget>()->SetEnabled(true);
  front->GetComponent<platform::BoxCollider2D>()->SetEnabled(false);
  EXPECT_EQ(Hit(500, 500), "Back");
  world.FindByPath("Camera")->SetActive(false);
  EXPECT_EQ(Hit(500, 500), "");
}

TEST_F(PointerHits, ATapAtAScreenPositionClicksTheColliderThere) {
  Object* zone = Target("Zone", {2, -1, 0}, true);
  world.RunFrame(1.0 / 30);
  world.input().PointerDown({700, 600});  // world (2, -1)
  world.input().PointerUp({700, 600});
  world.RunFrame(1.0 / 30);
  EXPECT_EQ(zone->GetComponent<TapTarget>()->clicks, 1);
}

}  // namespace
