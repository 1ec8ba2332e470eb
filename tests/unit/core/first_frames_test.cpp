// The first frames of a run: the scene the player starts on comes up behind the black page, so
// no frame shows it before the page is fully up, whether the run starts on it or the splash
// goes on to it.

#include <gtest/gtest.h>

#include "boot_world.h"
#include "core/splash_scene.h"
#include "platform/ui/image.h"

namespace boottest {
namespace {

// What each presented frame would show: whether the menu's picture is drawn, and how opaque the
// black page over it is.
struct PresentedFrame {
  bool menuDrawn = false;
  float pageAlpha = 0;
};

class PresentRecorder : public platform::EngineSystem {
 public:
  explicit PresentRecorder(std::vector<PresentedFrame>& frames) : frames_(frames) {}
  void Present(platform::World& world) override {
    PresentedFrame f;
    const platform::Object* canvas = world.FindByPath("Menu:Canvas");
    f.menuDrawn = canvas && canvas->activeInHierarchy();
    const platform::Object* black = world.FindByPath("Core/BlackPage/Black");
    if (black && black->activeInHierarchy()) f.pageAlpha = black->GetComponent<platform::Image>()->color.a;
    frames_.push_back(f);
  }

 private:
  std::vector<PresentedFrame>& frames_;
};

class FirstFrames : public BootWorld, public ::testing::WithParamInterface<bool> {};

TEST_P(FirstFrames, TheMenuIsFirstDrawnUnderAFullyBlackPage) {
  const bool fromSplash = GetParam();
  std::vector<PresentedFrame> frames;
  world->AddSystem(std::make_unique<PresentRecorder>(frames));
  if (fromSplash) {
    platform::Object* splash = world->CreateObject("Splash");
    auto* scene = splash->AddComponent<core::SplashScene>();
    scene->NextScene = "Menu";
    Frames(3);
    scene->OnEnd();
  } else {
    std::string error;
    ASSERT_TRUE(world->LoadSceneNow("Menu", platform::LoadMode::Replace, &error)) << error;
  }
  ASSERT_TRUE(RunUntil([&] { return LoadNames().size() >= 3 && PageGone(); })) << "the boot did not finish";

  size_t first = 0;
  while (first < frames.size() && !frames[first].menuDrawn) ++first;
  ASSERT_LT(first, frames.size()) << "the menu was never drawn";
  ASSERT_GT(first, 0u) << "the very first frame shows the menu";
  EXPECT_FLOAT_EQ(frames[first - 1].pageAlpha, 1.0f) << "frame " << first << " shows the menu before the page is up";
  EXPECT_TRUE(frames.back().menuDrawn);
  EXPECT_FLOAT_EQ(frames.back().pageAlpha, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Entries, FirstFrames, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "FromTheSplash" : "StartingOnTheMenu"; });

}  // namespace
}  // namespace boottest
