// The order of component hooks, deferred destruction and activation changes from callbacks.

#include <gtest/gtest.h>

#include "engine_test_components.h"
#include "../support/frames.h"

namespace {

using enginetest::Calls;
using enginetest::CallsOf;
using enginetest::Recorder;
using platform::World;
using Strings = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
 protected:
  // The call log is shared by the tests in this program. The world member is built before SetUp
  // runs, so this also drops whatever its construction recorded.
  void SetUp() override { Calls().clear(); }
  World world{enginetest::EngineAssets()};

  // The label is set after AddComponent returns, so a hook that runs inside AddComponent does not
  // see it yet. Tests that compare the whole log therefore clear it after adding.
  Recorder* Add(platform::Object* o, const std::string& label) {
    auto* r = o->AddComponent<Recorder>();
    r->label = label;
    return r;
  }
};

TEST_F(Lifecycle, SceneLoadCreatesEveryActiveComponentBeforeEnablingAny) {
  std::string error;
  ASSERT_TRUE(world.LoadSceneNow("First", platform::LoadMode::Replace, &error)) << error;
  EXPECT_EQ(CallsOf({"created", "enabled"}),
            (Strings{"a.created", "b.created", "child.created", "a.enabled", "b.enabled", "child.enabled"}));
}

TEST_F(Lifecycle, OneFrameRunsThePhasesInTheirDocumentedOrder) {
  auto* o = world.CreateObject("O");
  Add(o, "x");
  Calls().clear();
  world.RunFrame(kFrame);  // 1/30 s covers one 0.02 s physics step
  EXPECT_EQ(Calls(), (Strings{"x.started", "x.physics", "x.frame", "x.late"}));
  Calls().clear();
  world.RunFrame(kFrame);  // the 0.0133 s left over plus this frame cover two more steps
  // The 0.0133 s left over and the new 0.0333 s make 0.0467 s: two steps of 0.02 s, with 0.0067 s
  // carried on. There is no second x.started, as that hook belongs to the first frame alone.
  EXPECT_EQ(Calls(), (Strings{"x.physics", "x.physics", "x.frame", "x.late"}));
}

TEST_F(Lifecycle, InactiveObjectsAreCreatedWhenFirstSwitchedOn) {
  std::string error;
  ASSERT_TRUE(world.LoadSceneNow("First", platform::LoadMode::Replace, &error)) << error;
  world.RunFrame(kFrame);
  EXPECT_TRUE(CallsOf({"sleeper"}).empty());
  // Looks at the label at the front of each entry, so that a hook of the sleeper under any name
  // would be noticed.
  for (const auto& c : Calls()) EXPECT_EQ(c.rfind("sleeper", 0), std::string::npos) << c;

  Calls().clear();
  world.FindByPath("B/Sleeper")->SetActive(true);
  // Both hooks have run by the time SetActive returns; no frame is needed in between.
  EXPECT_EQ(Calls(), (Strings{"sleeper.created", "sleeper.enabled"}));
  Calls().clear();
  world.FindByPath("B")->SetActive(false);
  // Switching off a parent disables the components below it as well. The sleeper is among them
  // because it was switched on just before.
  EXPECT_EQ(CallsOf({"disabled"}), (Strings{"b.disabled", "child.disabled", "sleeper.disabled"}));
  Calls().clear();
  world.FindByPath("B")->SetActive(true);
  // The filter asks for "created" too, which shows that a second switching on enables the
  // components again without creating them again.
  EXPECT_EQ(CallsOf({"created", "enabled"}), (Strings{"b.enabled", "child.enabled", "sleeper.enabled"}));
}

TEST_F(Lifecycle, DisabledComponentsSkipFramesAndStartOnlyWhenEnabled) {
  auto* o = world.CreateObject("O");
  auto* r = Add(o, "x");
  r->SetEnabled(false);
  Calls().clear();
  world.RunFrame(kFrame);
  EXPECT_TRUE(Calls().empty());
  r->SetEnabled(true);
  world.RunFrame(kFrame);
  // The start was held back while the component was disabled and comes in the first frame after it
  // is enabled, before that frame's own hook.
  EXPECT_EQ(CallsOf({"enabled", "started", "frame"}), (Strings{"x.enabled", "x.started", "x.frame"}));
}

TEST_F(Lifecycle, DestructionWaitsForTheEndOfTheFrameAndDisablesFirst) {
  auto* parent = world.CreateObject("P");
  Add(parent, "p");
  auto* child = world.CreateObject("C", parent);
  Add(child, "c");
  world.RunFrame(kFrame);
  // The id is taken while the child is alive, since its pointer must not be used once the frame
  // has destroyed it.
  const auto childId = child->id();

  world.Destroy(parent);
  EXPECT_NE(world.FindObject(childId), nullptr) << "still there until the frame ends";
  Calls().clear();
  world.RunFrame(kFrame);
  // The whole subtree is disabled before any part of it is destroyed, parent first in both rounds.
  // A hook that runs on disabling can thus still reach the other objects of the subtree.
  EXPECT_EQ(Calls(), (Strings{"p.disabled", "c.disabled", "p.destroyed", "c.destroyed"}))
      << "objects marked for destruction take no part in the rest of the frame";
  EXPECT_EQ(world.FindObject(childId), nullptr);
  EXPECT_FALSE(platform::ObjectRef(childId)) << "a reference to a destroyed object finds nothing";
}

// A component that, on its first frame, switches another object off and destroys a third.
class Meddler : public platform::Component {
 public:
  // Held as references and not as pointers, because OnFrame runs again in later frames, when the
  // destroyed object can no longer be found and Get() has to say so.
  platform::ObjectRef switchOff, destroy;
  void OnFrame() override {
    if (auto* o = switchOff.Get()) o->SetActive(false);
    if (auto* o = destroy.Get()) world().Destroy(o);
    world().CreateObject("Spawned")->AddComponent<Recorder>()->label = "spawned";
  }
};
KUCHEH_COMPONENT(Meddler);

TEST_F(Lifecycle, ChangesMadeInsideAFrameAreSafeAndTakeEffectInOrder) {
  // The meddler is made before the two others, and the result below depends on its frame hook
  // running ahead of theirs.
  auto* meddlerObject = world.CreateObject("M");
  auto* meddler = meddlerObject->AddComponent<Meddler>();
  auto* off = world.CreateObject("Off");
  Add(off, "off");
  auto* doomed = world.CreateObject("Doomed");
  Add(doomed, "doomed");
  meddler->switchOff = platform::ObjectRef(off);
  meddler->destroy = platform::ObjectRef(doomed);
  world.RunFrame(kFrame);
  // "off" was switched off before its own frame hook in the same phase; "doomed" is gone at the
  // end of the frame; the spawned object joins only from the next frame.
  const auto frames = CallsOf({"frame"});
  EXPECT_EQ(frames, (Strings{}));
  EXPECT_EQ(CallsOf({"destroyed"}), (Strings{"doomed.destroyed"}));
  EXPECT_NE(world.FindByPath("Spawned"), nullptr);
  Calls().clear();
  // An enabled meddler would spawn another object in each further frame; disabling it leaves a
  // single spawned recorder to follow.
  meddler->SetEnabled(false);
  world.RunFrame(kFrame);
  EXPECT_EQ(CallsOf({"started", "frame"}), (Strings{"spawned.started", "spawned.frame"}));
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesItsObject) {
  auto* o = world.CreateObject("O");
  auto* a = Add(o, "a");
  Add(o, "b");
  world.RunFrame(kFrame);
  Calls().clear();
  world.Destroy(a);
  world.RunFrame(kFrame);
  EXPECT_EQ(CallsOf({"destroyed"}), (Strings{"a.destroyed"}));
  ASSERT_EQ(o->components().size(), 1u);
  EXPECT_EQ(static_cast<Recorder*>(o->components()[0].get())->label, "b");
}

TEST_F(Lifecycle, AChildDestroyedBeforeItsParentInOneFrameGoesOnce) {
  // The child is marked first in both rounds. Its parent then goes either in the same frame or
  // with the world, while the child's own destruction is still pending. Either way the child must
  // be destroyed once, not a second time as part of its parent.
  for (bool teardown : {false, true}) {
    SCOPED_TRACE(teardown ? "then the world ends" : "then the frame ends");
    Calls().clear();
    {
      // A world of its own inside the braces, so that its teardown has finished before the log is
      // checked.
      World local(enginetest::EngineAssets());
      auto* parent = local.CreateObject("Parent");
      auto* child = local.CreateObject("Child", parent);
      Add(parent, "parent");
      Add(child, "child");
      local.RunFrame(kFrame);
      local.Destroy(child);
      if (!teardown) {
        local.Destroy(parent);
        local.RunFrame(kFrame);
        EXPECT_EQ(local.FindByPath("Parent"), nullptr);
      }
    }
    EXPECT_EQ(CallsOf({"destroyed"}), (Strings{"child.destroyed", "parent.destroyed"}));
  }
}

TEST_F(Lifecycle, WorldTeardownDestroysWhatIsLeft) {
  {
    World local(enginetest::EngineAssets());
    local.CreateObject("O")->AddComponent<Recorder>()->label = "o";
    // Cleared as the last step inside the braces, which leaves only what the world's destructor
    // causes. No frame has run, yet the component is still disabled before it is destroyed.
    Calls().clear();
  }
  EXPECT_EQ(Calls(), (Strings{"o.disabled", "o.destroyed"}));
}

}  // namespace
