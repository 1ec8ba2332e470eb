// Bodies move by their velocity once per physics step, and only then.

#include <gtest/gtest.h>

#include "platform/object.h"
#include "platform/physics/body_2d.h"
#include "platform/world.h"

namespace {

using platform::Body2D;
using platform::World;

class Bodies : public ::testing::Test {
 protected:
  World::Options Options() {
    World::Options o;
    o.assets = std::string(KUCHEH_TEST_DATA_DIR) + "/physics";
    return o;
  }
  // Each call makes its own Floor, so two bodies in one test do not share a parent. The body
  // starts at the parent's place, x = 10.
  Body2D* MakeBody(platform::Vec2 velocity) {
    platform::Object* parent = world.CreateObject("Floor");
    parent->transform().position = {10, 0, 0};
    parent->transform().scale = {2, 2, 1};  // velocity is in world units, whatever the parent
    auto* body = world.CreateObject("Worker", parent)->AddComponent<Body2D>();
    body->velocity = velocity;
    return body;
  }
  World world{Options()};
};

TEST_F(Bodies, VelocityMovesTheBodyInWorldUnitsPerStep) {
  Body2D* body = MakeBody({5, -1});
  for (int i = 0; i < 10; ++i) world.RunFrame(0.02);  // 0.2 s
  // 5 units a second for 0.2 s is 1 unit, from 10 to 11. If the velocity were taken in the
  // parent's doubled scale, x would be 12.
  EXPECT_NEAR(body->object().WorldPosition().x, 11, 1e-4);
  EXPECT_NEAR(body->object().WorldPosition().y, -0.2, 1e-4);
}

TEST_F(Bodies, GravityPullsOnlyWhenAskedFor) {
  Body2D* falling = MakeBody({0, 0});
  falling->useGravity = true;
  falling->gravity = {0, -10};
  Body2D* floating = MakeBody({0, 0});
  for (int i = 0; i < 5; ++i) world.RunFrame(0.02);
  // Five steps of 0.02 s at -10 add up to -1.
  EXPECT_NEAR(falling->velocity.y, -1, 1e-4);
  // Each step adds the pull first and then moves: 0.2 + 0.4 + ... + 1.0, times 0.02.
  EXPECT_NEAR(falling->object().WorldPosition().y, -0.06, 1e-4);
  EXPECT_EQ(floating->object().WorldPosition().y, 0);
}

TEST_F(Bodies, NoStepsNoMovement) {
  Body2D* body = MakeBody({5, 0});
  // The clock stays held until Release(). A moving body would gain 0.5 in this frame, so an exact
  // 10 shows that no step ran.
  auto pause = world.clock().Hold("pause");
  world.RunFrame(0.1);
  EXPECT_EQ(body->object().WorldPosition().x, 10);
  pause.Release();
  // The clock runs again here, so now only the disabled component keeps the body still.
  body->SetEnabled(false);
  world.RunFrame(0.1);
  EXPECT_EQ(body->object().WorldPosition().x, 10);
}

}  // namespace
