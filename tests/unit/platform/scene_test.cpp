// Scene loading: replace, additive, kept objects, build indices, references and broken files.

#include <gtest/gtest.h>

#include "engine_test_components.h"
#include "../support/frames.h"

namespace {

using enginetest::Calls;
using enginetest::CallsOf;
using enginetest::Recorder;
using platform::LoadMode;
using platform::World;
using Strings = std::vector<std::string>;

// Names come in the order in which the world lists its scenes, and the tests compare that order as
// well.
Strings LoadedNames(const World& w) {
  Strings out;
  for (const auto& s : w.loadedScenes()) out.push_back(s.name);
  return out;
}

class Scenes : public ::testing::Test {
 protected:
  void SetUp() override { Calls().clear(); }
  // A failed ASSERT in a helper leaves the helper and not the test that called it, so a test goes
  // on after a failed load and may report further failures.
  void Load(const std::string& name, LoadMode mode = LoadMode::Replace) {
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow(name, mode, &error)) << error;
  }
  World world{enginetest::EngineAssets()};
};

TEST_F(Scenes, ReplaceDestroysTheOldSceneButKeepsKeptObjects) {
  Load("First");
  world.KeepAcrossLoads(world.FindByPath("B/Child"));  // keeps its whole root, B
  Calls().clear();
  Load("Second");
  // Only A goes. Child was the object named, but B and the rest of its tree stay with it, so
  // neither b nor child is destroyed.
  EXPECT_EQ(CallsOf({"destroyed"}), (Strings{"a.destroyed"}));
  EXPECT_EQ(world.activeSceneName(), "Second");
  // A kept object does not keep its scene: First is off the list although B came from it.
  EXPECT_EQ(LoadedNames(world), (Strings{"Second"}));
  EXPECT_NE(world.FindByPath("B/Child"), nullptr);
  EXPECT_EQ(world.FindByPath("A"), nullptr);
}

TEST_F(Scenes, AdditiveScenesStackAndUnloadByTheirRoots) {
  Load("First");
  Load("Overlay", LoadMode::Additive);
  EXPECT_EQ(LoadedNames(world), (Strings{"First", "Overlay"}));
  EXPECT_EQ(world.activeSceneName(), "First") << "an additive load leaves the active scene";
  // A scene name and a colon before the path limit the search to that scene, so the same path
  // under First finds nothing.
  EXPECT_NE(world.FindByPath("Overlay:O"), nullptr);
  EXPECT_EQ(world.FindByPath("First:O"), nullptr);

  Calls().clear();
  ASSERT_TRUE(world.UnloadScene("Overlay"));
  // The check for destroyed objects comes after a frame, since destruction is carried out at the
  // frame's end.
  world.RunFrame(kFrame);
  EXPECT_EQ(CallsOf({"destroyed"}), (Strings{"o.destroyed"}));
  EXPECT_EQ(LoadedNames(world), (Strings{"First"}));
  EXPECT_NE(world.FindByPath("A"), nullptr);
}

TEST_F(Scenes, DestroyingTheRootOfAnAdditiveSceneUnloadsIt) {
  Load("First");
  Load("Overlay", LoadMode::Additive);
  world.Destroy(world.FindByPath("Overlay:O"));
  world.RunFrame(kFrame);
  // With its root gone the additive scene leaves the list by itself, without a call to
  // UnloadScene.
  EXPECT_EQ(LoadedNames(world), (Strings{"First"}));
  Load("Overlay", LoadMode::Additive);
  EXPECT_EQ(LoadedNames(world), (Strings{"First", "Overlay"})) << "and it can be loaded again";
}

TEST_F(Scenes, RequestedLoadsRunAtTheEndOfTheFrameInOrder) {
  Load("First");
  // LoadScene queues the load and returns whether the request was accepted. Unknown names, indices
  // out of range and paths that lead outside are refused here at once and do not enter the queue.
  ASSERT_TRUE(world.LoadScene(1));  // build index 1 is "Second"
  ASSERT_TRUE(world.LoadScene("Overlay", LoadMode::Additive));
  EXPECT_FALSE(world.LoadScene("NoSuchScene"));
  EXPECT_FALSE(world.LoadScene(99));
  EXPECT_FALSE(world.LoadScene("../escape"));
  EXPECT_EQ(world.activeSceneName(), "First");
  world.RunFrame(kFrame);
  // The order matters: Second replaces First and Overlay is then added to it. The other way round,
  // the replacing load would have removed Overlay.
  EXPECT_EQ(LoadedNames(world), (Strings{"Second", "Overlay"}));
  // The history holds First, loaded directly, and the two requested scenes; the three refused
  // requests left no entry.
  ASSERT_EQ(world.loadHistory().size(), 3u);
  EXPECT_EQ(world.loadHistory()[1].name, "Second");
  EXPECT_EQ(world.loadHistory()[2].mode, LoadMode::Additive);
}

TEST_F(Scenes, ReferencesResolveByPathRelativePathAndId) {
  Load("First");
  auto* a = world.FindByPath("A")->GetComponent<Recorder>();
  auto* child = world.FindByPath("B/Child")->GetComponent<Recorder>();
  EXPECT_EQ(a->peer.Get(), world.FindByPath("B/Child"));
  EXPECT_EQ(a->partner.Get(), world.FindByPath("B")->GetComponent<Recorder>());
  EXPECT_EQ(child->peer.Get(), world.FindByPath("B"));
  // Whole and fractional numbers may be mixed in an authored list; both arrive as floats.
  EXPECT_EQ(child->numbers, (std::vector<float>{1, 2.5f}));
}

TEST_F(Scenes, ABrokenSceneNamesItsFileAndObjectAndLeavesTheCurrentSceneAlone) {
  Load("First");
  std::string error;
  EXPECT_FALSE(world.LoadSceneNow("Broken", LoadMode::Replace, &error));
  EXPECT_NE(error.find("Broken.json"), std::string::npos) << error;
  EXPECT_NE(error.find("Root/Leaf"), std::string::npos) << error;
  // One message has to carry all three: the file, the object that holds the bad reference and the
  // path that was not found.
  EXPECT_NE(error.find("Root/Missing"), std::string::npos) << error;
  EXPECT_EQ(world.activeSceneName(), "First");
  EXPECT_NE(world.FindByPath("A"), nullptr);
  EXPECT_EQ(world.FindByPath("Root"), nullptr) << "nothing of the broken file is left behind";
}

TEST_F(Scenes, AFailedRequestedLoadIsReportedAsAContentError) {
  Load("First");
  // The request is accepted because the scene is known by name. Its contents fail later, at the
  // end of the frame, when there is no caller left to return an error to, so the world keeps it in
  // contentError().
  ASSERT_TRUE(world.LoadScene("Broken"));
  world.RunFrame(kFrame);
  EXPECT_NE(world.contentError().find("Broken.json"), std::string::npos);
}

}  // namespace
