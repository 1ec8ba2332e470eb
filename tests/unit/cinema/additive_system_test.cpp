// Additive scenes: loading one over the street, its end with true and with false, a second
// Show while one shows, a second end, a kill, and scenes that cannot take part.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "cinema/additive_system.h"
#include "cinema/scripted_additive.h"
#include "core/scenes.h"
#include "platform/object.h"
#include "platform/world.h"
#include "../audio/audio_test_world.h"
#include "../support/frames.h"

namespace {

using cinema::AdditiveSystem;

// `log` comes after `world`, so it catches the lines from loading Street in the constructor and
// puts the earlier sink back before the world is destroyed.
struct AdditiveRig {
  platform::World world{Options()};
  audiotest::LogCatcher log;
  AdditiveSystem* system = nullptr;
  std::vector<bool> results;

  // Runs as the initialiser of `world`, so the scene state is reset before the world exists. The
  // destructor resets it again, and nothing carries over to the next test.
  static platform::World::Options Options() {
    core::Scenes::Reset();
    platform::World::Options o;
    o.assets = std::string(KUCHEH_TEST_DATA_DIR) + "/cinema";
    return o;
  }
  AdditiveRig() {
    std::string error;
    if (!world.LoadSceneNow("Street", platform::LoadMode::Replace, &error)) ADD_FAILURE() << error;
    // Asked for only once Street has loaded; the frame after it lets the street's objects start
    // before a test shows anything.
    system = AdditiveSystem::Instance();
    Frames(1);
  }
  ~AdditiveRig() { core::Scenes::Reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.RunFrame(kQuarterSecondFrame);
  }
  void Show(const std::string& scene) {
    // The callback keeps a pointer to this rig, so the rig must stay where it is while a scene can
    // still report.
    system->Show(scene, "", [this](bool done) { results.push_back(done); });
  }
  cinema::ScriptedAdditive* Tea() {
    platform::Object* root = world.FindByPath("Tea");
    // Null when the scene is not loaded or its root lacks the component, so tests can check for
    // either before using it.
    return root ? root->GetComponent<cinema::ScriptedAdditive>() : nullptr;
  }
  std::string Current() { return world.states().Read("additive.current").AsString(); }
};

TEST(AdditiveSystem, AScenePlaysOverTheStreetAndReportsTrueOrFalseOnceAtItsEnd) {
  for (const bool done : {true, false}) {
    AdditiveRig rig;
    ASSERT_NE(rig.system, nullptr);
    rig.Show("Tea");
    EXPECT_TRUE(rig.system->IsShowing);
    EXPECT_EQ(rig.Current(), "Tea");
    rig.Frames(2);
    cinema::ScriptedAdditive* tea = rig.Tea();
    ASSERT_NE(tea, nullptr);
    EXPECT_EQ(rig.system->CurrentObject.Get(), tea) << "the root registered when it started";
    EXPECT_NE(rig.world.FindByPath("Additives"), nullptr) << "loaded on top: the street stays";
    // The scripted parts come one after another, then the choices.
    EXPECT_TRUE(rig.world.FindByPath("Tea/Line1")->activeSelf());
    EXPECT_FALSE(rig.world.FindByPath("Tea/Choices")->activeSelf());
    // Four quarter-second frames give the script a full second, enough for the second line and
    // then the choices.
    rig.Frames(4);
    EXPECT_TRUE(rig.world.FindByPath("Tea/Line2")->activeSelf());
    EXPECT_TRUE(rig.world.FindByPath("Tea/Choices")->activeSelf());

    if (done) {
      tea->EndAdditive(true);
    } else {
      tea->EndAdditive();  // the short form reports false
    }
    // Called before any frame runs, while `tea` can still be used. It passes the opposite value,
    // so if it counted, `results` would hold a second entry or the wrong one.
    tea->EndAdditive(!done);  // a second end has no effect
    rig.Frames(2);
    EXPECT_EQ(rig.results, std::vector<bool>{done});
    EXPECT_FALSE(rig.system->IsShowing);
    EXPECT_EQ(rig.world.FindByPath("Tea"), nullptr) << "destroying the root took the scene away";
    EXPECT_EQ(rig.Current(), "");
    EXPECT_NE(rig.world.FindByPath("Additives"), nullptr);

    // The street carries on: the next scene can be shown and reports again.
    rig.Show("Tea");
    rig.Frames(2);
    ASSERT_NE(rig.Tea(), nullptr);
    rig.Tea()->EndAdditive(true);
    rig.Frames(2);
    // One result from the first showing and one from this; the list is not cleared in between.
    EXPECT_EQ(rig.results.size(), 2u);
  }
}

TEST(AdditiveSystem, AShowWhileOneShowsIsIgnoredAndItsCallbackNeverCalled) {
  AdditiveRig rig;
  rig.Show("Tea");
  rig.Frames(2);
  int second = 0;
  rig.system->Show("Rootless", "", [&](bool) { ++second; });
  rig.Frames(2);
  // The ignored scene must not be loaded either, so no object of it may turn up.
  EXPECT_EQ(rig.world.FindByPath("Nothing"), nullptr);
  rig.Tea()->EndAdditive(true);
  rig.Frames(2);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(rig.results, std::vector<bool>{true}) << "the first caller hears its own end";
}

TEST(AdditiveSystem, AMissingCallbackKeepsTheStoredOne) {
  AdditiveRig rig;
  rig.Show("Tea");
  rig.Frames(2);
  rig.system->KillAllAdditives();
  // Passing no callback does not clear the one from the first Show. The kill reports nothing, so
  // the single false at the end comes from the second Tea, through the first caller's callback.
  rig.system->Show("Tea", "", nullptr);
  rig.Frames(2);
  rig.Tea()->EndAdditive(false);
  rig.Frames(2);
  EXPECT_EQ(rig.results, std::vector<bool>{false});
}

TEST(AdditiveSystem, KillDropsTheSceneAtOnceWithoutCallback) {
  AdditiveRig rig;
  rig.Show("Tea");
  rig.Frames(2);
  cinema::ScriptedAdditive* tea = rig.Tea();
  ASSERT_NE(tea, nullptr);
  rig.system->KillAllAdditives();
  // The system is free as soon as the call returns, before any frame; the scene's objects are
  // looked for only after the frames below.
  EXPECT_FALSE(rig.system->IsShowing);
  tea->EndAdditive(true);  // too late: nothing is showing
  rig.Frames(2);
  EXPECT_EQ(rig.world.FindByPath("Tea"), nullptr);
  EXPECT_TRUE(rig.results.empty());
  EXPECT_EQ(rig.system->CurrentObject.Get(), nullptr);
}

TEST(AdditiveSystem, ScenesThatCannotTakePartReportFalseAndFreeTheStreet) {
  const struct {
    const char* scene;
    const char* logged;
  } cases[] = {
      {"Nowhere", "cannot be loaded"},
      {"Rootless", "has no AdditiveBase root"},
      {"Broken", "has no AdditiveBase root"},
  };
  for (const auto& c : cases) {
    AdditiveRig rig;
    rig.Show(c.scene);
    // The system gives a loaded scene kRootStartFrames to register its root before giving up; the
    // three extra frames leave time to load it and clear it away. A scene that cannot be loaded
    // fits in the same wait.
    rig.Frames(AdditiveSystem::kRootStartFrames + 3);
    EXPECT_EQ(rig.results, std::vector<bool>{false}) << c.scene;
    EXPECT_FALSE(rig.system->IsShowing) << c.scene;
    EXPECT_EQ(rig.world.FindByPath("Nothing"), nullptr) << c.scene;
    EXPECT_TRUE(rig.log.Contains(c.logged)) << c.scene;
    // A failed scene must not leave the system busy, or this Show would be ignored like any other
    // made while one shows.
    rig.Show("Tea");
    rig.Frames(2);
    EXPECT_NE(rig.Tea(), nullptr) << "the street can show the next one after " << c.scene;
  }
}

}  // namespace
