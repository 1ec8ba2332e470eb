// Singletons: the newest copy is the instance, a copy that goes gives up only what it holds, an
// empty place is filled from the current world, and a world that ends leaves nothing behind.

#include <gtest/gtest.h>

#include "engine_test_components.h"
#include "platform/singleton.h"
#include "platform/world.h"
#include "../support/frames.h"

namespace {

using platform::World;

class Lone : public platform::Component, public platform::Singleton<Lone> {
 public:
  int id = 0;
  void OnCreated() override {
    Claim();
    Probe("lone.id", [this] { return platform::Json(static_cast<int64_t>(id)); });
  }
};
KUCHEH_COMPONENT(Lone);

Lone* AddLone(World& world, const char* name, int id) {
  auto* lone = world.CreateObject(name)->AddComponent<Lone>();
  lone->id = id;
  return lone;
}

double ProbedId(World& world) { return world.states().Read("lone.id").AsNumber(); }

TEST(Singleton, EachCopyThatGoesGivesUpOnlyItsOwnPlaceAndProbes) {
  World world;
  Lone* first = AddLone(world, "First", 1);
  Lone* second = AddLone(world, "Second", 2);
  EXPECT_EQ(Lone::Instance(), second);
  EXPECT_EQ(ProbedId(world), 2);

  world.Destroy(&second->object());
  world.CommitDestroys();
  EXPECT_EQ(Lone::Instance(), first);
  EXPECT_EQ(ProbedId(world), 1) << "the first copy's probe is seen again";

  Lone* third = AddLone(world, "Third", 3);
  world.Destroy(&first->object());
  world.CommitDestroys();
  EXPECT_EQ(Lone::Instance(), third) << "an older copy going leaves the newer in place";
  EXPECT_EQ(ProbedId(world), 3);

  world.Destroy(&third->object());
  world.CommitDestroys();
  EXPECT_EQ(Lone::Instance(), nullptr);
  EXPECT_FALSE(world.states().Has("lone.id"));
}

TEST(Singleton, AnEmptyPlaceIsFilledFromTheActiveObjectsOfTheCurrentWorld) {
  World world;
  platform::Object* hidden = world.CreateObject("Hidden");
  hidden->SetActive(false);
  hidden->AddComponent<Lone>();
  EXPECT_EQ(Lone::Instance(), nullptr) << "an inactive copy is not found";

  Lone* lone = AddLone(world, "Lone", 1);
  Lone::_refrence = nullptr;  // as if the copy had never claimed its place
  EXPECT_EQ(Lone::Instance(), lone);
  EXPECT_EQ(Lone::_refrence, lone) << "what was found is kept";
}

TEST(Singleton, AWorldThatEndsLeavesNoInstanceBehind) {
  {
    World world;
    AddLone(world, "Lone", 1);
    world.RunFrame(kFrame);
    ASSERT_NE(Lone::Instance(), nullptr);
  }
  EXPECT_EQ(Lone::_refrence, nullptr);
  EXPECT_EQ(Lone::Instance(), nullptr);
}

}  // namespace
