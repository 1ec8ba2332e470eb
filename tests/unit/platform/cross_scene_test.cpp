// References into another scene ("Home:Keeper/Counter"): found when used, so a scene can name
// kept objects of a scene that loads after it; a use before that scene is there is a logged
// content error that finds nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_test_components.h"
#include "platform/action_list.h"
#include "platform/log.h"
#include "platform/ui/button.h"

namespace {

using enginetest::Recorder;
using platform::LoadMode;
using platform::World;

class CrossScene : public ::testing::Test {
 protected:
  CrossScene() {
    previous_ = platform::SetLogSink([this](std::string_view line) { log.emplace_back(line); });
  }
  ~CrossScene() override { platform::SetLogSink(previous_); }

  static World::Options Assets() {
    World::Options o;
    o.assets = std::string(KUCHEH_TEST_DATA_DIR) + "/cross_scene";
    return o;
  }
  void Load(const std::string& name, LoadMode mode = LoadMode::Replace) {
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow(name, mode, &error)) << error;
  }
  Recorder* Guest() { return world.FindByPath("Guest")->GetComponent<Recorder>(); }
  Recorder* Counter() { return world.FindByPath("Keeper/Counter")->GetComponent<Recorder>(); }
  void Click() { platform::RunActions(world.FindByPath("Guest")->GetComponent<platform::Button>()->onClick); }
  size_t ContentErrors() const {
    size_t n = 0;
    for (const auto& line : log) n += line.rfind("content error: ", 0) == 0;
    return n;
  }

  std::vector<std::string> log;
  World world{Assets()};

 private:
  platform::LogSink previous_;
};

TEST_F(CrossScene, AUseBeforeTheOtherSceneLoadsIsALoggedContentErrorOnce) {
  Load("Visitor");  // loads although Home is not there: nothing is resolved yet
  Recorder* guest = Guest();
  EXPECT_EQ(guest->partner.Get(), nullptr);
  EXPECT_FALSE(guest->partner);
  Click();
  world.RunFrame(1.0 / 30);
  ASSERT_GE(ContentErrors(), 2u) << "the partner and the button's target";
  EXPECT_NE(log.front().find("Visitor.json: Guest Recorder.partner"), std::string::npos) << log.front();
  EXPECT_NE(log.front().find("Home:Keeper/Counter"), std::string::npos) << log.front();
  const size_t once = ContentErrors();
  EXPECT_EQ(guest->partner.Get(), nullptr);
  Click();
  EXPECT_EQ(ContentErrors(), once) << "the same miss is logged only once";
}

TEST_F(CrossScene, AUseAfterTheOtherSceneArrivedFindsItsKeptObjectByTheSceneName) {
  Load("Home");
  world.KeepAcrossLoads(world.FindByPath("Keeper"));
  Load("Visitor");  // replaces Home; its kept root is still Home's
  ASSERT_EQ(world.activeSceneName(), "Visitor");
  EXPECT_EQ(world.FindByPath("Home:Keeper/Counter"), world.FindByPath("Keeper/Counter"));
  EXPECT_EQ(world.FindByPath("Visitor:Keeper/Counter"), nullptr);

  Recorder* guest = Guest();
  EXPECT_EQ(guest->partner.Get(), Counter());
  EXPECT_EQ(guest->peer.Get(), world.FindByPath("Keeper/Plain"));
  Click();
  Click();
  EXPECT_EQ(Counter()->count, 4);
  EXPECT_EQ(ContentErrors(), 0u);

  // A clone keeps the reference as written, so it finds the same object.
  platform::Object* copy = world.Clone(*world.FindByPath("Guest"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<Recorder>()->partner.Get(), Counter());
}

TEST_F(CrossScene, AnObjectWithoutTheNamedComponentIsAContentErrorAtUse) {
  Load("Home", LoadMode::Additive);
  Load("Visitor", LoadMode::Additive);
  Recorder* misfit = world.FindByPath("Misfit")->GetComponent<Recorder>();
  EXPECT_EQ(misfit->partner.Get(), nullptr);
  ASSERT_EQ(ContentErrors(), 1u);
  EXPECT_NE(log.back().find("has no Recorder component"), std::string::npos) << log.back();
}

TEST_F(CrossScene, ALoadOnlyLooksForReferencesOfItsOwnFile) {
  // A missing object of the file itself still stops the load.
  platform::LoadContext ctx("test");
  platform::ObjectRef local, far;
  ctx.Defer(&local, "Nowhere/Thing");
  ctx.Defer(&far, "Home:Nowhere/Thing");
  ASSERT_EQ(ctx.deferred().size(), 1u);
  ASSERT_EQ(ctx.sceneReferences().size(), 1u);
  EXPECT_EQ(ctx.sceneReferences()[0].scene, "Home");
  EXPECT_EQ(ctx.sceneReferences()[0].path, "Nowhere/Thing");
  EXPECT_EQ(far.SceneReferenceText(), "Home:Nowhere/Thing");
  for (const char* notFar : {"Canvas/Play", "./Label", "#id", ":Root", "Bad name:Root", "Home:"}) {
    EXPECT_FALSE(platform::SplitSceneReference(notFar, nullptr, nullptr)) << notFar;
  }
}

}  // namespace
