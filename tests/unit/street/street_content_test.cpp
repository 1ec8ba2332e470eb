// The shipped street: its five environments in the story's order with their workplaces, and
// every place the character can be put inside the walk limits of its environment.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/scene_enum.h"
#include "platform/object.h"
#include "platform/world.h"
#include "street/environment/story_camera.h"
#include "street/environment/story_env_manager.h"
#include "street/movement/story_character_move.h"
#include "story/story_content.h"

namespace {

using street::Story_EnvManager;

// Builds the world from the shipped templates, then looks the manager and the character up by
// type, as the tests need no handle on single objects. Checks here are EXPECT, since gtest's
// ASSERT macros return from the function and cannot be used in a constructor; a test that needs a
// pointer asserts it itself.
class ShippedStreet : public ::testing::Test {
 protected:
  ShippedStreet() {
    for (const char* name : {"Story_Environments", "Story_Character", "Story_Camera"}) {
      placed = world.Instantiate(name);
      EXPECT_NE(placed, nullptr) << name;
    }
    // One frame runs before the lookups, so what the components do on their first frame is over
    // when SetEnv(0) picks the environment.
    world.RunFrame(1.0 / 30);
    manager = Story_EnvManager::Instance();
    move = world.FindComponent<street::Story_CharacterMove>();
    // What the story controller does when the street starts.
    if (manager) manager->SetEnv(0);
  }
  platform::World world;
  platform::Object* placed = nullptr;
  Story_EnvManager* manager = nullptr;
  street::Story_CharacterMove* move = nullptr;
};

TEST_F(ShippedStreet, FiveEnvironmentsInTheStorysOrderEachWithItsWorkplace) {
  ASSERT_NE(manager, nullptr);
  // The index is the environment's place in the story and does not follow the scene's number:
  // environment 0 leads to GamePlay_4, environment 2 to GamePlay_3 and environment 3 to
  // GamePlay_2.
  const core::SceneEnum workplaces[] = {core::SceneEnum::GamePlay_4, core::SceneEnum::GamePlay_1,
                                        core::SceneEnum::GamePlay_3, core::SceneEnum::GamePlay_2,
                                        core::SceneEnum::GamePlay_5};
  // Must stop the test on a mismatch, because the loop below indexes Envs and workplaces up to 4.
  ASSERT_EQ(manager->Envs.size(), 5u);
  const auto* camera = world.FindComponent<street::Story_Camera>();
  ASSERT_NE(camera, nullptr);
  const auto* body = move->MyDriver.Get();
  for (size_t i = 0; i < 5; ++i) {
    const Story_EnvManager::Env& env = manager->Envs[i];
    SCOPED_TRACE(env.Name);
    EXPECT_EQ(env.GamePlayScene, workplaces[i]);
    ASSERT_NE(env.Obj.Get(), nullptr);
    const street::Story_Env* limits = env.Limit.Get();
    ASSERT_NE(limits, nullptr);
    EXPECT_LT(limits->LeftLimit, limits->RightLimit);
    // The player's band lies inside the place's own limits; touching them is allowed.
    EXPECT_GE(limits->PlayerLeftLimit, limits->LeftLimit);
    EXPECT_LE(limits->PlayerRightLimit, limits->RightLimit);
    EXPECT_GE(limits->RightLimit - limits->LeftLimit, camera->width) << "the view fits in the place";
    // The cast turns a negative index into a huge one, so this single comparison rejects both ends
    // of the range.
    EXPECT_LT(static_cast<size_t>(env.CamProfileIndex), camera->Profiles.size());
    EXPECT_LT(static_cast<size_t>(env.AvatarIndex), body->Avatars.size());
    EXPECT_NE(env.ShagerdPos.Get(), nullptr);
    // The band is closed at both ends, so a position exactly on a player limit passes.
    auto inside = [&](float x) { return x >= limits->PlayerLeftLimit && x <= limits->PlayerRightLimit; };
    EXPECT_TRUE(inside(env.DefaultPos.x));
    for (const auto& point : env.Points) {
      EXPECT_TRUE(inside(point.Pos.x)) << "from " << point.EnvIndex;
      // A spawn point's EnvIndex is the environment the character comes from, so it may not name
      // the one that holds the point.
      EXPECT_NE(point.EnvIndex, static_cast<int32_t>(i));
    }
  }
}

// Walks the 20 ordered pairs of different environments. It compares with the limits the character
// really uses, which can be tighter than those of the environment.
TEST_F(ShippedStreet, EveryArrivalLandsInsideTheLimitsAndBlocksOfWhereItArrives) {
  for (int from = 0; from < 5; ++from) {
    for (int to = 0; to < 5; ++to) {
      if (from == to) continue;
      // Set again for each pair, because the previous round left the street in its own target.
      manager->SetEnv(from);
      world.RunFrame(1.0 / 30);
      manager->SetEnv(to);
      world.RunFrame(1.0 / 30);
      const float x = move->x();
      EXPECT_GE(x, move->limitMinX) << from << " -> " << to;
      EXPECT_LE(x, move->limitMaxX) << from << " -> " << to;
      EXPECT_EQ(world.states().Read("story.environment"), platform::Json(int64_t{to}));
    }
  }
}

TEST_F(ShippedStreet, TheAlleysLockedDoorStopsTheWalkBeforeTheEnd) {
  manager->SetEnv(0);
  world.RunFrame(1.0 / 30);
  // Strictly less: in environment 0 something besides the player limit has to cut the walk short
  // on the right.
  EXPECT_LT(move->limitMaxX, manager->GetEnv()->PlayerRightLimit);
}

}  // namespace

// The story's content check refuses a checkpoint whose environment index the street lacks; it
// learns how many environments there are from the street's template.
TEST(StreetEnvironmentCount, TheStorysCheckCountsTheShippedEnvironments) {
  const story::EnvironmentCounter& counter = story::RegisteredEnvironmentCounter();
  ASSERT_TRUE(counter);
  const std::filesystem::path data(KUCHEH_TEST_DATA_DIR);
  EXPECT_EQ(counter(data / ".." / ".." / "assets"), std::optional<int32_t>(5));
  // A folder without the street's template gives no count at all, which differs from a count of
  // zero.
  EXPECT_EQ(counter(data / "story"), std::nullopt);
}
