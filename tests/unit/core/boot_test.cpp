// The boot: whatever scene comes first brings up the core, which brings that scene back behind
// the black page.

#include <gtest/gtest.h>

#include "../support/signal_watcher.h"
#include "boot_world.h"
#include "platform/ui/image.h"
#include "ui/main_music.h"

namespace boottest {
namespace {

using core::SceneEnum;
using core::Scenes;

// Starts a world on different first scenes and follows the boot through the world's load history.
// A normal boot leaves three loads, the entry scene, Core and the entry scene again, and every
// later change adds one, so the tests wait for a count of loads together with the page being gone.
// The scene loader's current and last scene are static and shared, and the fixture resets them
// around each test. The later tests cover the splash and a level that reloads itself.
struct EntryCase {
  const char* scene;
  SceneEnum entry;
  bool musicPlays;  // the menu music belongs to the menu only
};

class BootFromEntry : public BootWorld, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(BootFromEntry, TheCoreLoadsOnceAndTheEntrySceneComesBackBehindThePage) {
  const EntryCase& c = GetParam();
  // Must be listening before the boot starts, or the raise at its end would be missed.
  testsupport::SignalWatcher appeared(Scenes::OnLoadSceneEvent);

  BootFrom(c.scene);

  EXPECT_EQ(LoadNames(), (std::vector<std::string>{c.scene, "Core", c.scene}));
  EXPECT_EQ(Scenes::CatchSceneEnum, c.entry);
  EXPECT_EQ(Scenes::CatchScene, c.scene);
  EXPECT_EQ(Scenes::CurrentScene(), c.entry);
  // The entry scene was loaded for the second time from Core, so Core is the last scene and not
  // the entry itself.
  EXPECT_EQ(Scenes::LastScene(), SceneEnum::Core);
  EXPECT_EQ(world->activeSceneName(), c.scene);
  ASSERT_NE(core::Core::Instance(), nullptr);
  EXPECT_NE(world->FindByPath("Core/MainManager"), nullptr) << "the core's object outlived the scene change";
  EXPECT_EQ(appeared.raises(), std::vector<SceneEnum>{c.entry}) << "raised once, when the page had gone";
  ASSERT_NE(ui::MainMusic::Instance(), nullptr);
  EXPECT_EQ(ui::MainMusic::Instance()->IsPlaying(), c.musicPlays);
}

INSTANTIATE_TEST_SUITE_P(Entries, BootFromEntry,
                         ::testing::Values(EntryCase{"Menu", SceneEnum::Menu, true},
                                           EntryCase{"Story_City", SceneEnum::Story_City, false}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(BootWorld, TheEntrySceneReturnsOnlyWhenTheFadeInHasEnded) {
  std::string error;
  ASSERT_TRUE(world->LoadSceneNow("Menu", platform::LoadMode::Replace, &error)) << error;
  // Two loads are the Menu and then Core. Stopping here catches the boot halfway, before the menu
  // returns.
  ASSERT_TRUE(RunUntil([&] { return LoadNames().size() == 2; }));
  EXPECT_EQ(world->activeSceneName(), "Core") << "the first scene goes away at once, there is no page yet";

  // The core has started: the page is fading in over the core scene.
  Frames(2);
  ASSERT_NE(Black(), nullptr);
  EXPECT_TRUE(Black()->activeSelf());
  EXPECT_EQ(LoadNames().size(), 2u) << "the menu waits for the fade-in";
  // The wait ends right after the frame that recorded the third load, so the alpha read next is
  // the one the page had at the replacement.
  ASSERT_TRUE(RunUntil([&] { return LoadNames().size() == 3; }));
  EXPECT_FLOAT_EQ(Black()->GetComponent<platform::Image>()->color.a, 1.0f) << "replaced while fully black";
}

TEST_F(BootWorld, TheCoreFixesTheFrameRateAndSwitchesVsyncOff) {
  // Both values differ from the ones expected below, so only the core can have put them there.
  world->clock().SetTargetFrameRate(60);
  world->clock().SetVsyncCount(1);
  BootFrom("Menu");
  EXPECT_EQ(world->clock().targetFrameRate(), 30);
  EXPECT_EQ(world->clock().vsyncCount(), 0);
}

TEST_F(BootWorld, LaterSceneChangesKeepTheOneCore) {
  BootFrom("Menu");
  Scenes::Load(SceneEnum::Story_City, true);
  // The scene name alone changes while the page is still up, so the wait also asks for the page to
  // be gone before the next load starts.
  ASSERT_TRUE(RunUntil([&] { return world->activeSceneName() == "Story_City" && PageGone(); }));
  Scenes::Load(SceneEnum::Menu, true);
  // Three loads from the boot and two from the changes make five.
  ASSERT_TRUE(RunUntil([&] { return LoadNames().size() == 5 && PageGone(); }));
  EXPECT_EQ(LoadNames(), (std::vector<std::string>{"Menu", "Core", "Menu", "Story_City", "Menu"}));
  EXPECT_EQ(world->FindComponents<core::Core>().size(), 1u);
  EXPECT_EQ(Scenes::CurrentScene(), SceneEnum::Menu);
  EXPECT_EQ(Scenes::LastScene(), SceneEnum::Story_City);
}

TEST_F(BootWorld, ACoreSceneThatComesFirstOpensTheMenu) {
  std::string error;
  // BootFrom does not fit here: it waits for three loads, and a run that starts on Core has only
  // two.
  ASSERT_TRUE(world->LoadSceneNow("Core", platform::LoadMode::Replace, &error)) << error;
  ASSERT_TRUE(RunUntil([&] { return LoadNames().size() == 2 && PageGone(); }));
  EXPECT_EQ(LoadNames(), (std::vector<std::string>{"Core", "Menu"}));
  EXPECT_EQ(Scenes::CurrentScene(), SceneEnum::Menu);
}

}  // namespace
}  // namespace boottest

#include "core/gameplay.h"
#include "core/splash_scene.h"
#include "platform/audio/audio_player.h"

namespace boottest {
namespace {

// The splash object is created straight in the world, so it leaves no entry in the load history.
// The three loads are those of the boot that the next scene sets off.
TEST_F(BootWorld, TheSplashPlaysItsJingleAndGoesOnToItsNextSceneWithoutAPage) {
  platform::Object* splash = world->CreateObject("Splash");
  auto* jingle = splash->AddComponent<platform::AudioPlayer>();
  jingle->clip = "audio/Tone.wav";
  auto* scene = splash->AddComponent<core::SplashScene>();
  scene->MySoundSource = platform::ComponentRef<platform::AudioPlayer>(jingle);
  scene->NextScene = "Menu";

  scene->PlayAudio();
  EXPECT_TRUE(jingle->isPlaying());
  scene->OnEnd();
  ASSERT_TRUE(RunUntil([&] { return LoadNames().size() == 3 && PageGone(); }));
  EXPECT_EQ(LoadNames(), (std::vector<std::string>{"Menu", "Core", "Menu"})) << "the next scene boots the core";
}

TEST_F(BootWorld, ALevelRestartsItselfBehindThePageAndPicksLevelsByBuildIndexAtOnce) {
  BootFrom("Menu");
  core::Scenes::Load(SceneEnum::GamePlay_4, true);
  ASSERT_TRUE(RunUntil([&] { return world->activeSceneName() == "GamePlay_4" && PageGone(); }));
  auto* level = world->FindComponent<core::Gameplay>();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->MyScene, SceneEnum::GamePlay_4) << "the base fields are read from the scene file";

  level->LoadCurrentScene();
  Frames(1);
  EXPECT_TRUE(Black()->activeSelf()) << "a restart goes through the page";
  // The scene's name is the same before and after a restart, so only the count shows that it
  // happened: three from the boot and GamePlay_4 twice.
  ASSERT_TRUE(RunUntil([&] { return LoadNames().size() == 5 && PageGone(); }));

  // The restart replaced the scene and its objects, so the old pointer must not be used any more.
  level = world->FindComponent<core::Gameplay>();
  level->LoadLevel(3);  // Story_City in the test build list
  // One frame is enough, since this way of loading does not wait for a fade.
  Frames(1);
  EXPECT_EQ(world->activeSceneName(), "Story_City");
  EXPECT_FALSE(Black()->activeSelf());
}

}  // namespace
}  // namespace boottest
