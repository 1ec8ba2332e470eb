// The level tutorial: typing, skipping, moving on by step index, the arrow of steps 5 and 6,
// completion stored under the scene's name, and what a finished tutorial leaves out.

#include <gtest/gtest.h>

#include "level_world.h"
#include "levels/order.h"
#include "tutorial/tutorial_pending.h"
#include "levels/mover.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/utf8.h"
#include "tutorial/button_guide_arrow_activator.h"
#include "tutorial/tut_manager.h"

namespace {

using leveltest::LevelWorld;
using tutorial::TutManager;

// Runs the level tutorial in a live level and follows its current step, its panel, its guide
// objects and its stored completion. TextEnded acknowledges the current step, TutIsDone jumps to a
// given step, and ShowNextText reopens the panel at the step that is waiting. While the panel is
// open the worker stands still and the pause button is off. Characters counts code points rather
// than bytes, since typing is timed by the character and a letter may take several bytes.
size_t Characters(const std::string& text) {
  size_t n = 0;
  for (size_t i = 0; i < text.size(); ++n) platform::NextCodePoint(text, i);
  return n;
}

TEST(LevelTutorial, TypesATenthOfASecondACharacterAndATapShowsTheWholeText) {
  LevelWorld level("GamePlay_4", false);
  auto* tut = level.Get<TutManager>("Tutorial");
  ASSERT_TRUE(tut->isInTutorial);
  EXPECT_TRUE(level.Get<levels::Mover>("Worker")->moverInTuturial) << "the worker stands while the panel is open";
  EXPECT_FALSE(level.Get<platform::Button>("Canvas/Top/Pause")->interactable);

  // Step 0 was started when the level came up; type step 1 from its beginning.
  tut->TextEnded();
  const std::string& text = tut->texts[1].tutText;
  // One tenth of a second for each character and one more at the end. A text of 20 characters
  // takes 2.1 seconds: it must still be typing at 1.9 and be finished at 2.2.
  const double typing = 0.1 * (Characters(text) + 1);
  level.Seconds(typing - 0.2);
  EXPECT_TRUE(tut->hasStartedRoutine);
  EXPECT_FALSE(level.Active("Canvas/Tutorial/Next"));
  level.Seconds(0.3);
  EXPECT_FALSE(tut->hasStartedRoutine);
  EXPECT_TRUE(level.Active("Canvas/Tutorial/Next"));
  const std::string whole = level.Get<platform::Text>("Canvas/Tutorial/Text")->text;

  tut->TutIsDone(1);  // type it again, then tap in the middle
  level.Seconds(1);
  ASSERT_TRUE(tut->hasStartedRoutine);
  EXPECT_NE(level.Get<platform::Text>("Canvas/Tutorial/Text")->text, whole);
  // Press and release get a frame each, so that the tutorial sees them as two separate events.
  level.world->input().PointerDown({5, 700});
  level.Frames(1);
  level.world->input().PointerUp({5, 700});
  level.Frames(1);
  EXPECT_FALSE(tut->hasStartedRoutine);
  EXPECT_EQ(level.Get<platform::Text>("Canvas/Tutorial/Text")->text, whole);
  EXPECT_TRUE(level.Active("Canvas/Tutorial/Next"));
  EXPECT_EQ(tut->currentTextIndex, 1) << "a tap after the text is whole changes nothing";
}

TEST(LevelTutorial, AcknowledgingAClosingStepHidesThePanelShowsItsGuidesAndFreesTheWorker) {
  LevelWorld level("GamePlay_4", false);
  auto* tut = level.Get<TutManager>("Tutorial");
  tut->TextEnded();  // step 1 closes the panel and guides to the arrows
  EXPECT_TRUE(level.Active("Canvas/Tutorial"));
  // The first call moved from step 0 to step 1 and left the panel open. This one acknowledges step
  // 1, which closes the panel, yet the index already goes to 2: that step now waits to be
  // reopened.
  tut->TextEnded();
  EXPECT_EQ(tut->currentTextIndex, 2);
  EXPECT_FALSE(level.Active("Canvas/Tutorial"));
  EXPECT_TRUE(level.Active("Canvas/GuideLeft"));
  EXPECT_FALSE(level.Active("Canvas/GuideRight"));
  EXPECT_FALSE(level.Get<levels::Mover>("Worker")->moverInTuturial);
  EXPECT_TRUE(level.Get<platform::Button>("Canvas/Top/Pause")->interactable);

  // The counter reopens it when the worker walks up empty-handed.
  EXPECT_TRUE(level.Get<levels::Order>("Counter")->CanInteract());
  // Asking CanInteract is enough to reopen the panel, so the call is more than a plain question;
  // nothing here calls OnInteract.
  EXPECT_TRUE(level.Active("Canvas/Tutorial"));
  EXPECT_FALSE(level.Active("Canvas/GuideLeft"));
  EXPECT_TRUE(level.Get<levels::Mover>("Worker")->moverInTuturial);
}

TEST(LevelTutorial, TheArrowShowsOnReopeningAtStepFiveAndGoesMovingOnToSix) {
  LevelWorld level("GamePlay_4", false);
  auto* tut = level.Get<TutManager>("Tutorial");
  // Makes step 5 the current one without reopening the panel for it, so the arrow must wait for
  // ShowNextText.
  tut->TutIsDone(5);
  EXPECT_FALSE(level.Active("TutorialArrow"));
  tut->ShowNextText();
  EXPECT_TRUE(level.Active("TutorialArrow"));
  tut->TextEnded();
  EXPECT_EQ(tut->currentTextIndex, 6);
  EXPECT_FALSE(level.Active("TutorialArrow"));
}

TEST(LevelTutorial, ReopeningTheLastStepFinishesItBeforeItIsReadAndItNeverRunsAgain) {
  const int32_t last = 7;
  {
    LevelWorld level("GamePlay_4", false);
    auto* tut = level.Get<TutManager>("Tutorial");
    // The steps are numbered from 0, so a last step of 7 means eight texts. If the table changes
    // length the test stops here, before its later checks mislead.
    ASSERT_EQ(static_cast<int32_t>(tut->texts.size()) - 1, last);
    EXPECT_TRUE(tutorial::IsTutorialPending(*level.world));
    tut->TutIsDone(last);
    // Reaching the last step stores nothing yet; it is ShowNextText that writes the completion, as
    // soon as the text opens.
    EXPECT_EQ(level.store->GetInt("GamePlay_4", 0), 0);
    tut->ShowNextText();
    EXPECT_EQ(level.store->GetInt("GamePlay_4", 0), 1) << "stored under the bare scene name";
    EXPECT_FALSE(tut->isInTutorial);
    EXPECT_FALSE(tutorial::IsTutorialPending(*level.world));
    EXPECT_TRUE(level.Active("Canvas/Tutorial")) << "the last text is still shown";
  }
  // The block above has ended the first level, so the two worlds and their tutorials never exist
  // side by side.
  LevelWorld again("GamePlay_4", true);
  EXPECT_FALSE(again.Get<TutManager>("Tutorial")->isInTutorial);
  EXPECT_FALSE(again.Active("Canvas/Tutorial"));
  // The answer is ignored on purpose: the call is made for its side effect, which would reopen the
  // panel in a pending tutorial.
  again.Get<levels::Order>("Counter")->CanInteract();
  EXPECT_FALSE(again.Active("Canvas/Tutorial")) << "the counter no longer reopens it";
  again.Find("Canvas/Use")->SetActive(true);
  EXPECT_FALSE(again.Active("Canvas/Use/GuideArrow")) << "guide arrows stay hidden";
}

TEST(LevelTutorial, WhilePendingTheUseButtonShowsItsGuideArrow) {
  LevelWorld level("GamePlay_4", false);
  level.Find("Canvas/Use")->SetActive(true);
  EXPECT_TRUE(level.Active("Canvas/Use/GuideArrow"));
  level.Find("Canvas/Use")->SetActive(false);
  // Asks for the arrow's own flag, since an arrow under a hidden button would be out of sight even
  // if it had never been switched off.
  EXPECT_FALSE(level.Find("Canvas/Use/GuideArrow")->activeSelf());
}

TEST(LevelTutorial, DontPlayMarksItDoneWithoutShowingIt) {
  LevelWorld level("GamePlay_4", false);
  platform::Object* holder = level.world->CreateObject("Second");
  holder->AddComponent<TutManager>();
  level.Frames(1);
  EXPECT_EQ(level.Find("Second"), nullptr) << "a second tutorial removes itself";
  EXPECT_EQ(TutManager::Instance(), level.Get<TutManager>("Tutorial"));

  platform::Object* other = level.world->CreateObject("Skipped");
  // The object is switched off before the component is added, so that DontPlay and sceneName are
  // set by the time the tutorial wakes.
  other->SetActive(false);
  auto* skipped = other->AddComponent<TutManager>();
  skipped->DontPlay = true;
  skipped->sceneName = "GamePlay_9";
  level.Find("Tutorial")->SetActive(false);
  // The level's own tutorial has to go first, or the new one would remove itself as a second one,
  // as shown above.
  level.world->Destroy(level.Find("Tutorial"));
  level.Frames(1);
  other->SetActive(true);
  level.Frames(2);
  EXPECT_EQ(level.store->GetInt("GamePlay_9", 0), 1);
  EXPECT_FALSE(skipped->isInTutorial);
}

TEST(LevelTutorial, AStepBelowOneIsIgnoredSinceThePreviousStepsFlagsAreRead) {
  LevelWorld level("GamePlay_4", false);
  auto* tut = level.Get<TutManager>("Tutorial");
  // Going to a step reads the flags of the one before it. Step 0 has none, so the call must leave
  // both the index and the panel alone.
  tut->TutIsDone(0);
  tut->TutIsDone(-3);
  EXPECT_EQ(tut->currentTextIndex, 0);
  EXPECT_TRUE(level.Active("Canvas/Tutorial"));
}

}  // namespace
