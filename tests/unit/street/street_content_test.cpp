// The shipped street: its five environments in the story's order with their workplaces, and
// every place the character can be put inside the walk limits of its environment.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "core/scene_enum.h"
#include "platform/object.h"
#include "platform/world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas_space.h"
#include "street/environment/story_camera.h"
#include "street/environment/story_env_manager.h"
#include "street/environment/story_checkpoint.h"
#include "street/environment/story_sign_label.h"
#include "street/environment/story_sky.h"
#include "street/environment/street_scenery.h"
#include "street/movement/story_character_move.h"
#include "street/people/story_npc.h"
#include "street/people/street_traffic.h"
#include "street/zones/interactive_point.h"
#include "platform/audio/audio_player.h"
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

// The street's proportions (docs/street_art.md): in every environment Reza stands 0.8 to 0.9 of
// the height of its doors, on the pavement; every sign's words are above his head; and a zone's
// marker, wherever along the walk and at whichever framing, rises clear of every sign.
TEST_F(ShippedStreet, PeopleStandInProportionToDoorsUnderSignsThatMarkersKeepClearOf) {
  ASSERT_NE(manager, nullptr);
  const auto* camera = world.FindComponent<street::Story_Camera>();
  ASSERT_NE(camera, nullptr);
  for (size_t i = 0; i < manager->Envs.size(); ++i) {
    manager->SetEnv(static_cast<int32_t>(i));
    world.RunFrame(1.0 / 30);
    const std::string name = manager->Envs[i].Name;
    SCOPED_TRACE(name);
    const platform::Object* avatar =
        move->MyDriver.Get()->Avatars.at(static_cast<size_t>(manager->Envs[i].AvatarIndex)).Obj.Get();
    ASSERT_NE(avatar, nullptr);
    const auto* stature = avatar->GetComponent<street::Story_Stature>();
    const auto* body = avatar->GetComponent<platform::SpriteRenderer>();
    ASSERT_TRUE(stature && body);
    const float sole = body->WorldCentre().y - body->WorldSize().y / 2 + stature->Sole;
    const float crown = sole + stature->Height;

    // He stands on the pavement's top.
    const platform::Object* pavement = world.FindByPath("Environments/" + name + "/Ground/Pavement0");
    ASSERT_NE(pavement, nullptr);
    const auto* slab = pavement->GetComponent<platform::SpriteRenderer>();
    EXPECT_NEAR(sole, slab->WorldCentre().y + slab->WorldSize().y / 2, 0.1f);

    const auto doors = world.FindComponents<street::Story_Doorway>();
    EXPECT_FALSE(doors.empty()) << "he walks past doors";
    for (const street::Story_Doorway* door : doors) {
      const float ratio = stature->Height / door->Height;
      EXPECT_GE(ratio, 0.8f) << door->object().parent()->name();
      EXPECT_LE(ratio, 0.9f) << door->object().parent()->name();
      EXPECT_NEAR(door->object().WorldPosition().y, sole, 0.1f) << "the door stands on the pavement too";
    }

    const auto signs = world.FindComponents<street::Story_SignLabel>();
    EXPECT_FALSE(signs.empty());
    for (const street::Story_SignLabel* sign : signs) {
      EXPECT_GT(sign->Box().bottom, crown) << sign->Plain << " reads above his head";
    }

    // A marker (64 × 80 canvas units, its foot 2.6 over a zone at -1.6, as the zone markers are).
    const street::Story_Env* limits = manager->Envs[i].Limit.Get();
    for (const auto& profile : camera->Profiles) {
      const float perUnit = platform::CanvasSpace::kReferenceHeight / (2 * profile.Zoom);
      const float w = 64 / perUnit, h = 80 / perUnit, foot = -1.6f + 2.6f;
      const float viewTop = -1.4f + profile.Offset.y + profile.Zoom;
      for (float x = limits->PlayerLeftLimit; x <= limits->PlayerRightLimit; x += 0.25f) {
        const float bottom = street::BottomClearOfSigns(world, {x - w / 2, foot, x + w / 2, foot + h});
        const street::WorldBox marker{x - w / 2, bottom, x + w / 2, bottom + h};
        EXPECT_GE(bottom, foot);
        EXPECT_LE(marker.top, viewTop + 0.5f) << "at x " << x << " the marker stays in view";
        for (const street::Story_SignLabel* sign : signs) {
          EXPECT_FALSE(marker.Overlaps(sign->Box())) << "at x " << x << " over " << sign->Plain;
        }
      }
    }
  }
}

// A checkpoint's time of day is the sky the street shows when its place is set, and a time-passing
// cycle comes back to it.
TEST_F(ShippedStreet, TheSkyShowsTheCheckpointsTimeOfDay) {
  struct Source : street::CheckpointSource {
    street::CheckpointRules rules;
    street::CheckpointRules CurrentRules() const override { return rules; }
  } source;
  street::RegisterCheckpointSource(&source);
  auto alpha = [&](const char* part) {
    const platform::Object* o = world.FindByPath(std::string("StoryCamera/Sky/") + part);
    return o ? o->GetComponent<platform::SpriteRenderer>()->GetAlpha() : -1.0f;
  };
  struct Case {
    story::TimeOfDay time;
    float dusk, night, stars;
  };
  const Case cases[] = {{story::TimeOfDay::Night, 0, 1, 1},
                        {story::TimeOfDay::Evening, 1, 0, 0},
                        {story::TimeOfDay::Day, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.time));
    source.rules.Time = c.time;
    manager->SetEnv(0);
    for (int i = 0; i < 3; ++i) world.RunFrame(1.0 / 30);
    EXPECT_FLOAT_EQ(alpha("Dusk"), c.dusk);
    EXPECT_FLOAT_EQ(alpha("Night"), c.night);
    EXPECT_FLOAT_EQ(alpha("Stars"), c.stars);
  }
  // Night again, then the time-passing cycle: it ends under the night sky it started from.
  source.rules.Time = story::TimeOfDay::Night;
  manager->SetEnv(0);
  world.RunFrame(1.0 / 30);
  auto* sky = world.FindComponent<street::Story_Sky>();
  ASSERT_NE(sky, nullptr);
  bool ended = false;
  sky->StartCycle([&] { ended = true; });
  for (int i = 0; i < 30 * 5 && !ended; ++i) world.RunFrame(1.0 / 30);
  for (int i = 0; i < 3; ++i) world.RunFrame(1.0 / 30);
  EXPECT_TRUE(ended);
  EXPECT_FLOAT_EQ(alpha("Night"), 1);
  street::UnregisterCheckpointSource(&source);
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

namespace {

// The story's people as the environments place them: every body stands on the pavement, a
// grown-up 0.8 to 0.9 of a door (the doors are one height) and a boy less; every person a
// zone's job names stands in the street; every passer-by and car crosses between ends past the
// environment's limits, on the pavement or the road, and the cars' sound is on the muted group.
TEST_F(ShippedStreet, ThePeopleStandInProportionWhereTheZonesLookForThemAndTrafficCrossesOutOfSight) {
  ASSERT_NE(manager, nullptr);
  std::set<std::string> people;
  for (size_t i = 0; i < manager->Envs.size(); ++i) {
    platform::Object* env = manager->Envs[i].Obj.Get();
    ASSERT_NE(env, nullptr);
    env->SetActive(true);
    const street::Story_Env* limits = manager->Envs[i].Limit.Get();
    SCOPED_TRACE(env->name());
    const auto doors = world.FindComponents<street::Story_Doorway>();
    ASSERT_FALSE(doors.empty());
    const float door = doors.front()->Height;
    for (const street::Story_Stature* s : world.FindComponents<street::Story_Stature>(true)) {
      if (!s->object().IsDescendantOf(*env)) continue;
      const auto* sprite = s->object().GetComponent<platform::SpriteRenderer>();
      ASSERT_NE(sprite, nullptr);
      const float ratio = s->Height / door;
      const std::string who = s->object().parent()->name();
      if (s->Child) {
        EXPECT_LT(ratio, 0.8f) << who;
        EXPECT_GT(ratio, 0.55f) << who;
      } else {
        EXPECT_GE(ratio, 0.8f) << who;
        EXPECT_LE(ratio, 0.9f) << who;
      }
      // The body's sprite stands its soles on its person's origin.
      const float sole = sprite->object().transform().position.y - sprite->size.y / 2 + s->Sole;
      EXPECT_NEAR(sole, 0, 0.01f) << who;
    }
    for (const street::Story_NPC* npc : world.FindComponents<street::Story_NPC>(true)) {
      if (!npc->object().IsDescendantOf(*env)) continue;
      people.insert(npc->Name);
      // Placed on the pavement (its soles at y -3), inside the walk.
      EXPECT_NEAR(npc->Body().WorldPosition().y, -3, 0.01f) << npc->Name;
      EXPECT_GE(npc->Body().WorldPosition().x, limits->LeftLimit) << npc->Name;
      EXPECT_LE(npc->Body().WorldPosition().x, limits->RightLimit) << npc->Name;
      ASSERT_NE(npc->_animator.Get(), nullptr) << npc->Name;
    }
    auto ends = [&](const street::StreetCrossings& loop) {
      EXPECT_LE(loop.Left, limits->LeftLimit - 2.5f) << loop.object().name();
      EXPECT_GE(loop.Right, limits->RightLimit + 2.5f) << loop.object().name();
    };
    for (const auto* p : world.FindComponents<street::Story_Passers>(true)) {
      if (!p->object().IsDescendantOf(*env)) continue;
      ends(*p);
      EXPECT_FALSE(p->Passers.empty());
    }
    for (const auto* c : world.FindComponents<street::Story_MovingCars>(true)) {
      if (!c->object().IsDescendantOf(*env)) continue;
      ends(*c);
      ASSERT_NE(c->_sourceSfx.Get(), nullptr);
      EXPECT_EQ(c->_sourceSfx.Get()->mixerGroup, "MainMixer/Car");
      EXPECT_LT(c->object().WorldPosition().y, -3) << "cars drive on the road, below the pavement's top";
    }
    env->SetActive(false);
  }
  for (const char* name : {"Javad", "Farid", "Boy1", "Boy2", "Boy3", "Bully", "Yavar", "Ekhtiar", "Guard", "Police"}) {
    EXPECT_TRUE(people.contains(name)) << name << " stands somewhere in the street";
  }
  // Every person a zone turns to Reza is one of them.
  platform::World zones;
  for (const char* t : {"Episode1Zones", "Episode2Zones", "Episode3Zones"}) ASSERT_NE(zones.Instantiate(t), nullptr) << t;
  int named = 0;
  for (const street::InteractivePoint* ip : zones.FindComponents<street::InteractivePoint>(true)) {
    for (const auto& job : ip->Jobs) {
      for (const std::string* npc : {&job.Npc, &job.Item.Npc}) {
        if (npc->empty()) continue;
        ++named;
        EXPECT_TRUE(people.contains(*npc)) << ip->object().name() << " names " << *npc;
      }
    }
  }
  EXPECT_GE(named, 10);
}

}  // namespace
