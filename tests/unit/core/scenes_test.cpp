// The scene loader: names, immediate and paged loads, the order of reported scenes and the
// menu music that follows them, and the black page's callbacks.

#include <gtest/gtest.h>

#include <algorithm>

#include "../support/signal_watcher.h"
#include "boot_world.h"
#include "platform/ui/image.h"
#include "ui/main_music.h"

namespace boottest {
namespace {

using core::SceneEnum;
using core::Scenes;
using testsupport::SignalWatcher;

TEST(SceneNames, EveryEnumeratorIsItsSceneNameAndOthersAreEmpty) {
  // Number and name are checked together, so an enumerator inserted in the middle fails here by
  // shifting those after it. 11 and -1 lie just outside the list and give an empty name.
  const struct {
    int value;
    const char* name;
  } cases[] = {{0, "Core"},       {1, "Menu"},       {2, "Market"},     {3, "Story_City"}, {4, "GamePlay_1"},
               {5, "GamePlay_2"}, {6, "GamePlay_3"}, {7, "GamePlay_4"}, {8, "GamePlay_5"}, {9, "ConnectionServer"}, {10, "E03_Story_Zendan"},
               {11, ""},
               {-1, ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(Scenes::GetSceneName(static_cast<SceneEnum>(c.value)), c.name) << c.value;
  }
}

TEST_F(BootWorld, SetCatchSceneRemembersTheNameAndTheValue) {
  EXPECT_EQ(Scenes::CatchSceneEnum, SceneEnum::Menu) << "the menu by default";
  // Before the first SetCatchScene the two disagree: the value already says Menu while the name is
  // empty. Code that reads the name must allow for that.
  EXPECT_EQ(Scenes::CatchScene, "");
  Scenes::SetCatchScene(SceneEnum::GamePlay_2);
  EXPECT_EQ(Scenes::CatchSceneEnum, SceneEnum::GamePlay_2);
  EXPECT_EQ(Scenes::CatchScene, "GamePlay_2");
}

TEST_F(BootWorld, ALoadWithoutThePageIsImmediateEvenWithACore) {
  BootFrom("Menu");
  core::BlackPage* page = core::Core::Instance()->BlackPageRefrence.Get();
  ASSERT_NE(page, nullptr);
  // Taken after the boot, so that only a show caused by the load below would change it.
  const int shows = page->LoadCount;

  Scenes::Load(SceneEnum::Story_City, false);
  Frames(1);
  EXPECT_EQ(world->activeSceneName(), "Story_City") << "loaded at the end of the frame it was asked in";
  EXPECT_EQ(page->LoadCount, shows) << "the page was not shown";
  EXPECT_FALSE(Black()->activeSelf());
}

TEST_F(BootWorld, ReportedScenesMoveCurrentToLastAndFadeTheMenuMusicOut) {
  BootFrom("Menu");
  ui::MainMusic* music = ui::MainMusic::Instance();
  ASSERT_TRUE(music->IsPlaying());

  // This only reports a scene and loads none, so the test sees the bookkeeping and the music
  // without any scene change.
  Scenes::SceneLoaded(SceneEnum::Story_City);
  EXPECT_EQ(Scenes::CurrentScene(), SceneEnum::Story_City);
  EXPECT_EQ(Scenes::LastScene(), SceneEnum::Menu);
  EXPECT_TRUE(music->isLerping);
  EXPECT_FLOAT_EQ(music->target, 0.0f);
  // The fade-out starts with the report but the music plays on until it ends, so the stop has to
  // be waited for.
  ASSERT_TRUE(RunUntil([&] { return !music->IsPlaying(); }, 60)) << "the fade-out stops the music";

  Scenes::SceneLoaded(SceneEnum::Menu);
  EXPECT_EQ(Scenes::LastScene(), SceneEnum::Story_City);
  EXPECT_TRUE(music->IsPlaying()) << "the menu starts it again";
  EXPECT_FLOAT_EQ(music->target, music->MaxVolume);
}

TEST_F(BootWorld, ScenesBeyondTheListAreRecordedButLeaveTheMusicAlone) {
  BootFrom("Menu");
  ui::MainMusic* music = ui::MainMusic::Instance();
  Frames(40);  // the fade-in is over
  // No frame runs between these copies and the checks, so any difference would come from
  // SceneLoaded itself.
  const float target = music->target;
  const float elapsed = music->t;
  Scenes::SceneLoaded(static_cast<SceneEnum>(12));
  EXPECT_EQ(static_cast<int>(Scenes::CurrentScene()), 12);
  EXPECT_EQ(Scenes::LastScene(), SceneEnum::Menu);
  EXPECT_FLOAT_EQ(music->target, target);
  EXPECT_FLOAT_EQ(music->t, elapsed) << "no new fade began";
}

TEST_F(BootWorld, HidingWithoutABlackPageRaisesTheAppearedEventAtOnce) {
  SignalWatcher raised(Scenes::OnLoadSceneEvent);
  Scenes::HideBlackPage();  // no core at all
  EXPECT_EQ(raised.count(), 1u);

  BootFrom("Menu");
  // Drops whatever the boot raised, so the count below is that of this one call.
  raised.Clear();
  Scenes::HideBlackPage();  // a core whose page is already hidden
  EXPECT_EQ(raised.count(), 1u);
}

TEST_F(BootWorld, ShowingAPageThatIsAlreadyBlackStillRunsTheNewAction) {
  BootFrom("Menu");
  core::BlackPage* page = core::Core::Instance()->BlackPageRefrence.Get();
  int first = 0, second = 0;
  page->Show([&] { ++first; }, false);
  ASSERT_TRUE(RunUntil([&] { return first == 1; }, 30));
  // The held fade-in sends no second end notice; the new action must not wait for one.
  page->Show([&] { ++second; }, false);
  Frames(10);
  EXPECT_EQ(second, 1);
  // The new action took the place of the old one, which is not run a second time.
  EXPECT_EQ(first, 1);
  EXPECT_TRUE(page->IsBlack());
}

TEST_F(BootWorld, ThePageCallbacksAreKeptAfterTheyRan) {
  BootFrom("Menu");
  core::BlackPage* page = core::Core::Instance()->BlackPageRefrence.Get();
  int hidden = 0;
  page->Show(nullptr, false);
  // IsBlack alone is not enough here: the picture must also have reached full alpha, so that Hide
  // begins from a finished fade-in.
  ASSERT_TRUE(RunUntil([&] { return page->IsBlack() && Black()->GetComponent<platform::Image>()->color.a == 1; }, 30));
  page->Hide([&] { ++hidden; });
  ASSERT_TRUE(RunUntil([&] { return PageGone(); }, 30));
  EXPECT_EQ(hidden, 1);
  page->OnAnimationHideEnd();  // a stray end notice runs the kept action again
  // An action handed to Hide can therefore run more than once, and whatever it captures by
  // reference must stay alive after the first run.
  EXPECT_EQ(hidden, 2);
}

}  // namespace
}  // namespace boottest

namespace boottest {
namespace {

// The routine keeps references, not copies, so both variables must outlive it.
platform::Routine AwaitAppearance(SceneEnum& appeared, bool& resumed) {
  appeared = co_await Scenes::OnLoadSceneEvent;
  resumed = true;
}

TEST_F(BootWorld, ARoutineCanWaitForTheNextSceneToAppear) {
  BootFrom("Menu");
  // Starts as a scene other than the expected one, so the check cannot pass without the event's
  // value.
  SceneEnum appeared = SceneEnum::Core;
  bool resumed = false;
  // Started before the load is asked for, so that the routine cannot miss the event.
  world->scheduler().Start(AwaitAppearance(appeared, resumed));
  Scenes::Load(SceneEnum::Story_City, true);
  ASSERT_TRUE(RunUntil([&] { return resumed; }));
  EXPECT_EQ(appeared, SceneEnum::Story_City);
  EXPECT_TRUE(PageGone()) << "a scene has appeared once the page has gone";
}

TEST_F(BootWorld, ASceneThatHidesThePageItselfLeavesItBlackUntilItDoes) {
  SignalWatcher appeared(Scenes::OnLoadSceneEvent);
  std::string error;
  ASSERT_TRUE(world->LoadSceneNow("Market", platform::LoadMode::Replace, &error)) << error;
  ASSERT_TRUE(RunUntil([&] { return LoadNames().size() == 3; }));
  // Twenty frames in which a page that lifted by itself would have begun to go.
  Frames(20);
  EXPECT_TRUE(Black()->activeSelf());
  EXPECT_EQ(core::Scenes::CurrentScene(), core::SceneEnum::Market) << "reported even so";
  EXPECT_FALSE(appeared.fired());

  auto* controller = world->FindComponent<core::SceneController>();
  ASSERT_NE(controller, nullptr);
  controller->HideBlackPage();
  ASSERT_TRUE(RunUntil([&] { return PageGone(); }, 30));
  // The event comes once, with the scene's own value, and only after the controller's call,
  // although the scene was reported as current long before.
  EXPECT_EQ(appeared.raises(), std::vector<SceneEnum>{SceneEnum::Market});
}

TEST_F(BootWorld, AnActionThatShowsThePageAgainAsItHidesKeepsItUp) {
  BootFrom("Menu");
  core::BlackPage* page = core::Core::Instance()->BlackPageRefrence.Get();
  page->Show(nullptr, false);
  ASSERT_TRUE(RunUntil([&] { return Black()->GetComponent<platform::Image>()->color.a == 1; }, 30));
  int reshown = 0;
  // Show is called from inside the end of the hide. Whatever the page does to finish hiding must
  // not undo it, or the page would go and the second action would never run.
  page->Hide([&] { page->Show([&] { ++reshown; }, false); });
  ASSERT_TRUE(RunUntil([&] { return reshown == 1; }, 60)) << "the second fade-in ended";
  EXPECT_TRUE(Black()->activeSelf());
  EXPECT_TRUE(page->IsBlack());
}

TEST_F(BootWorld, AdditiveLoadsGoOnTopAndNamedLoadsReplaceAtOnce) {
  BootFrom("Menu");
  core::Scenes::LoadAdditive("Story_City");
  Frames(1);
  ASSERT_EQ(world->loadedScenes().size(), 2u);
  EXPECT_EQ(world->loadedScenes()[1].mode, platform::LoadMode::Additive);
  // An additive scene joins the list but does not become the active one.
  EXPECT_EQ(world->activeSceneName(), "Menu");

  core::Scenes::LoadScene("GamePlay_4");
  Frames(1);
  EXPECT_EQ(world->activeSceneName(), "GamePlay_4");
  // The named load clears away both scenes, the menu and the one added on top of it, so two become
  // one.
  EXPECT_EQ(world->loadedScenes().size(), 1u);
}

}  // namespace
}  // namespace boottest

namespace boottest {
namespace {

TEST_F(BootWorld, WorkBehindThePageRunsOnlyWhileTheScreenIsBlackAndThePageGoesWhenItEnds) {
  BootFrom("Menu");
  SignalWatcher appeared(Scenes::OnLoadSceneEvent);
  // A switched-off page counts as 0 whatever alpha its picture still holds.
  auto alpha = [&] { return Black()->activeSelf() ? Black()->GetComponent<platform::Image>()->color.a : 0.0f; };
  std::vector<float> seenByTheWork;
  bool done = false;
  // A lambda that is a coroutine reaches its captures through the lambda object, so that object
  // has to be kept alive until the routine has finished, past the wait inside it.
  core::Scenes::BehindBlackPage([&]() -> platform::Routine {
    seenByTheWork.push_back(alpha());
    core::Scenes::LoadAdditive("Story_City");
    // The wait spans several frames, which gives the additive load time to take place, so the
    // second reading of the alpha is made with the new scene already in.
    co_await platform::Wait{0.3};
    seenByTheWork.push_back(alpha());
    done = true;
  });
  ASSERT_TRUE(RunUntil([&] { return done; }, 60));
  EXPECT_EQ(seenByTheWork, (std::vector<float>{1.0f, 1.0f})) << "the work starts and ends under a black page";
  EXPECT_FALSE(appeared.fired());
  ASSERT_TRUE(RunUntil([&] { return PageGone(); }, 30));
  EXPECT_EQ(appeared.count(), 1u);
  EXPECT_EQ(world->loadedScenes().size(), 2u) << "the additive scene came in behind the page";
}

TEST_F(BootWorld, ASceneChangeAskedForDuringAnotherReplacesIt) {
  BootFrom("Menu");
  Scenes::Load(SceneEnum::Story_City, true);
  Frames(2);
  Scenes::Load(SceneEnum::GamePlay_4, true);
  ASSERT_TRUE(RunUntil([&] { return PageGone(); }));
  // Story_City is missing from the list: the second request came before the first had loaded
  // anything, so the first scene is dropped, not loaded and then replaced.
  EXPECT_EQ(LoadNames(), (std::vector<std::string>{"Menu", "Core", "Menu", "GamePlay_4"}));
  EXPECT_EQ(Scenes::CurrentScene(), SceneEnum::GamePlay_4);
}

// A window still making the pictures of the scene behind the page, for as many frames as asked
// (-1: for ever); it notes whether the screen was covered in each frame it drew.
class PreparingWindow : public platform::EngineSystem {
 public:
  // A positive count goes down by one with each frame drawn and preparing ends at 0. -1 is never
  // counted down and never equals 0, so preparing goes on without end.
  int framesLeft = 0;
  std::vector<bool> covered;
  bool Preparing(const platform::World&) const override { return framesLeft != 0; }
  void Present(platform::World& world) override {
    covered.push_back(world.screenCovered());
    if (framesLeft > 0) --framesLeft;
  }
};

class PreparedChange : public BootWorld {
 protected:
  // Changes the menu for a level while the window prepares for `preparing` frames after the
  // level starts (-1: for ever); the frames the window drew covered until the page had gone.
  long CoveredFramesWhilePreparing(int preparing) {
    auto owned = std::make_unique<PreparingWindow>();
    // The world takes ownership below, so this plain pointer is kept to reach the window
    // afterwards.
    PreparingWindow* window = owned.get();
    world->AddSystem(std::move(owned));
    BootFrom("Menu");
    EXPECT_FALSE(world->screenCovered()) << "the menu is in sight";
    Scenes::Load(SceneEnum::GamePlay_4, true);
    EXPECT_TRUE(RunUntil([&] { return world->activeSceneName() == "GamePlay_4"; }));
    EXPECT_TRUE(world->screenCovered()) << "the page is black over the change";
    // Set only once the level is active, with the record cleared in the same step, so neither the
    // boot nor the fade to black is counted.
    window->framesLeft = preparing;
    window->covered.clear();
    // The limit of 240 frames leaves ample room for the longest case, which needs about 93.
    EXPECT_TRUE(RunUntil([&] { return PageGone(); }, 240));
    EXPECT_FALSE(world->screenCovered());
    // The emptiness test comes first because back() on an empty vector is undefined.
    EXPECT_FALSE(window->covered.empty() || window->covered.back()) << "the fade is drawn uncovered";
    return std::count(window->covered.begin(), window->covered.end(), true);
  }
};

TEST_F(PreparedChange, ThePageLiftsAtOnceWhenNothingIsBeingMade) {
  // Up to two covered frames are allowed between the level's start and the beginning of the fade.
  EXPECT_LE(CoveredFramesWhilePreparing(0), 2);
}

TEST_F(PreparedChange, ThePageStaysBlackWhileTheWindowMakesTheNewScenesPictures) {
  const long covered = CoveredFramesWhilePreparing(25);
  // The page may not lift before the 25 frames are drawn, and the same two frames of slack give
  // the upper limit of 27.
  EXPECT_GE(covered, 25);
  EXPECT_LE(covered, 27);
}

TEST_F(PreparedChange, ThePageNeverWaitsMoreThanThreeSecondsForThePictures) {
  // Preparing never ends here, so only the time limit can lift the page: three seconds at thirty
  // frames a second are 90 frames, with three more allowed.
  const long covered = CoveredFramesWhilePreparing(-1);
  EXPECT_GE(covered, 90);
  EXPECT_LE(covered, 93);
}

}  // namespace
}  // namespace boottest
