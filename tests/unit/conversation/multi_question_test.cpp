// Question dialogues: a question chosen by tap, by digit and by the highlight and Return plays
// its conversation and is kept as asked; the last question ends the set; the close button; a set
// asked through; the marks across a restart and cleared by a replay; a refused conversation.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../support/conversation_world.h"
#include "conversation/conversation_system.h"
#include "conversation/multi_question_data.h"
#include "conversation/multi_question_system.h"
#include "conversation/question_marks.h"
#include "core/user_data.h"
#include "platform/animation/animator.h"
#include "platform/object.h"
#include "platform/settings/settings_store.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "text/persian_lang.h"

namespace {

using conversation::ConversationSystem;
using conversation::MultiQuestionData;
using conversation::MultiQuestionSystem;
using conversation::UI_MultiQuestion_Button;

// Plays sets of questions in a full conversation world and checks the column of buttons, the
// stored marks and the reported result. A test builds a set, hands it to Play and chooses by tap
// or key; that starts a conversation, which FinishConversation ends so that the mark is written
// and the column returns or the set closes. The results collect in answers, where true means that
// no question was left. Marks live in the settings store under keys made from the set's ID, so
// tests and loop cases use separate IDs unless they mean to share marks.
class MultiQuestionTest : public testsupport::ConversationWorld {
 public:
  MultiQuestionTest() { Open(); }
  ~MultiQuestionTest() override { CloseWorld(); }

  void Open() {
    OpenWorld();
    // A fatal assertion leaves only the function it is in, so a failed OpenWorld has to be noticed
    // here before the system is looked up.
    if (HasFatalFailure()) return;
    // Looked up on every Open, because after Restart the old pointer belongs to a closed world.
    system = MultiQuestionSystem::Instance();
    ASSERT_NE(system, nullptr);
  }
  void Restart() {
    CloseWorld();
    Open();
  }

  // Three questions to ask (short conversations of the game's), with or without the close button.
  static std::shared_ptr<MultiQuestionData> Set(const std::string& id, bool withClose) {
    auto set = std::make_shared<MultiQuestionData>();
    set->ID = id;
    set->WithCloseQuestions = withClose;
    for (const char* c : {"conversations/TimeMachine_Battery", "conversations/TimeMachine_Hands",
                          "conversations/TimeMachine_Screw"}) {
      MultiQuestionData::Question q;
      q.QuestionTitleCode = std::string("پرسش ") + c;
      q.Data = c;
      set->Questions.push_back(q);
    }
    // Comes after the ID and the questions are in place, since a key such as shop-2-Used is made
    // from the set's ID and the question's place.
    set->MakeID();
    return set;
  }

  void Play(std::shared_ptr<MultiQuestionData> set) {
    // Emptied per run, so comparing with a vector of one value also proves that the callback ran
    // exactly once.
    answers.clear();
    system->PlayMultiQuestion(std::move(set), [this](bool all) { answers.push_back(all); });
    Frames(1);
  }
  void Tap(UI_MultiQuestion_Button* button) {
    ASSERT_NE(button, nullptr);
    // Press and release fall in separate frames, so the interface sees both states.
    world->input().PointerDownOn(button->object().id());
    Frames(1);
    world->input().PointerUpOn(button->object().id());
    Frames(1);
  }
  UI_MultiQuestion_Button* Button(size_t place) const {
    // A place past the end gives null, which Tap reports as a failure instead of reading outside
    // the list.
    return place < system->Buttons.size() ? system->Buttons[place].Get() : nullptr;
  }
  std::vector<bool> Enabled() const {
    std::vector<bool> out;
    // A reference whose button is gone counts as disabled.
    for (const auto& b : system->Buttons) out.push_back(b.Get() && b.Get()->IsEnabled);
    return out;
  }
  bool Playing() const { return ConversationSystem::Instance()->currentData() != nullptr; }
  // Ends the conversation that plays as if its last line was dismissed, then lets the column
  // come back.
  void FinishConversation() {
    ASSERT_TRUE(Playing());
    ConversationSystem::Instance()->FinalVisionFinished();
    // One second also covers the stagger, in which the fourth button starts 0.6 s after the first.
    Seconds(1);
  }
  // Reads the stored value rather than the question object, so it shows what was really kept. In
  // the settings store the same key has a dash in front, as in -shop-0-Used.
  bool Used(const std::string& id) const { return core::UserData::GetBool(id + "-Used", false); }

  MultiQuestionSystem* system = nullptr;
  std::vector<bool> answers;
};

TEST_F(MultiQuestionTest, TheColumnHasAButtonPerQuestionAndTheCloseButtonEachStartingInTurn) {
  Play(Set("shop", true));
  ASSERT_EQ(system->Buttons.size(), 4u);
  EXPECT_TRUE(system->open());
  EXPECT_TRUE(system->MyObject.Get()->activeInHierarchy());
  EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(Button(0)->MyText.Get()->text, text::PersianLang::Instance()->GetText(system->current()->Questions[0].QuestionTitleCode));
  EXPECT_EQ(Button(3)->MyText.Get()->text, "...");
  EXPECT_EQ(Button(3)->Index, 3);
  // With a stagger of 0.2 s the fourth button starts 0.6 s after the first.
  Seconds(0.55);
  // The third button starts at 0.4 s and the fourth at 0.6 s, so 0.55 s lies between them. The
  // third may have finished appearing by then, hence the two accepted states.
  EXPECT_TRUE(Button(2)->MyAnimator.Get()->IsInState("Showing") || Button(2)->MyAnimator.Get()->IsInState("Shown"));
  EXPECT_TRUE(Button(3)->MyAnimator.Get()->IsInState("Hidden"));
  Seconds(0.1);
  EXPECT_FALSE(Button(3)->MyAnimator.Get()->IsInState("Hidden"));
  // The marks of a set called shop are stored under shop-0, shop-1 and shop-2.
  EXPECT_EQ(system->current()->Questions[2].UsedKey(), "shop-2-Used");
  Press("1");
  FinishConversation();
  EXPECT_TRUE(store->HasKey("-shop-0-Used"));
  EXPECT_EQ(store->GetInt("-shop-0-Used", 0), 1);
  // A question not asked has no key at all, rather than a stored 0.
  EXPECT_FALSE(store->HasKey("-shop-1-Used"));
}

TEST_F(MultiQuestionTest, AQuestionIsAskedByTapByDigitAndByTheHighlight) {
  struct Case {
    const char* how;
    std::function<void(MultiQuestionTest&)> choose;
    size_t asked;
  };
  const std::vector<Case> cases = {
      {"tap on the second", [](MultiQuestionTest& t) { t.Tap(t.Button(1)); }, 1},
      {"digit 3", [](MultiQuestionTest& t) { t.Press("3"); }, 2},
      {"Return on the first", [](MultiQuestionTest& t) { t.Press("Return"); }, 0},
      {"Down, Down, Up, Return", [](MultiQuestionTest& t) {
         t.Press("Down");
         t.Press("Down");
         t.Press("Up");
         t.Press("Return");
       }, 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // A new ID per case, or the marks of the case before would disable buttons in this one.
    const std::string id = "case" + std::to_string(n++);
    Play(Set(id, true));
    Seconds(1);
    c.choose(*this);
    ASSERT_TRUE(Playing());
    EXPECT_FALSE(system->open());
    // The mark is written when the conversation ends, not when the question is chosen, so one
    // broken off midway can be asked again.
    EXPECT_FALSE(Used(id + "-" + std::to_string(c.asked))) << "marked before the conversation ended";
    FinishConversation();
    EXPECT_TRUE(Used(id + "-" + std::to_string(c.asked)));
    EXPECT_TRUE(system->open());
    std::vector<bool> expected{true, true, true, true};
    expected[c.asked] = false;
    EXPECT_EQ(Enabled(), expected);
    EXPECT_TRUE(Button(c.asked)->Asked.Get()->activeInHierarchy());
    // The highlight never rests on an asked question.
    EXPECT_NE(system->highlighted(), static_cast<int32_t>(c.asked));
    EXPECT_TRUE(answers.empty());
    // Two questions are still open here, so the set would not end by itself; it is closed by hand
    // to make room for the next case.
    system->DeactiveSystem();
  }
}

TEST_F(MultiQuestionTest, AnAskedQuestionTakesNoTapNoDigitAndIsSkippedByTheHighlight) {
  auto set = Set("asked", true);
  // Set before Play, so the column is built with this button already disabled.
  set->Questions[0].SetUsed(true);
  Play(set);
  Seconds(1);
  EXPECT_EQ(Enabled(), (std::vector<bool>{false, true, true, true}));
  EXPECT_EQ(system->highlighted(), 1);
  Tap(Button(0));
  Press("1");
  EXPECT_FALSE(Playing());
  EXPECT_TRUE(system->open());
  // Up from 1 would reach 0, which is asked, so it is passed over and the highlight wraps to 3.
  Press("Up");
  EXPECT_EQ(system->highlighted(), 3) << "from the second, up goes round to the close button";
}

TEST_F(MultiQuestionTest, TheLastQuestionEndsTheSetAndReportsTrueEvenWithACloseButton) {
  auto set = Set("last", true);
  // With the first and third marked, the second is the only one left, and asking it must close the
  // set without a press on the close button.
  set->Questions[0].SetUsed(true);
  set->Questions[2].SetUsed(true);
  Play(set);
  Seconds(1);
  Press("2");
  FinishConversation();
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_TRUE(system->Buttons.empty());
  EXPECT_FALSE(system->MyObject.Get()->activeInHierarchy());
  EXPECT_EQ(system->current(), nullptr);
}

TEST_F(MultiQuestionTest, TheCloseButtonEndsTheDialogueAndReportsFalseWhileQuestionsRemain) {
  Play(Set("close", true));
  Seconds(1);
  Press("1");
  FinishConversation();
  Tap(Button(3));
  EXPECT_FALSE(Playing()) << "the close button plays nothing";
  // One of three questions was asked, so the result is false; the same button reports true once
  // nothing is left to ask.
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(system->MyObject.Get()->activeInHierarchy());
  EXPECT_TRUE(Used("close-0"));
  EXPECT_FALSE(Used("close-1"));
}

TEST_F(MultiQuestionTest, ASetAskedThroughShowsOnlyTheCloseButtonOrEndsAtOnceWithoutOne) {
  for (bool withClose : {true, false}) {
    SCOPED_TRACE(withClose ? "with the close button" : "without it");
    auto set = Set(withClose ? "done1" : "done2", withClose);
    for (const auto& q : set->Questions) q.SetUsed(true);
    // Without a close button there would be nothing left to choose, so the set has to finish
    // within this call and its one frame.
    Play(set);
    if (withClose) {
      Seconds(1);
      EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, false, true}));
      EXPECT_EQ(system->highlighted(), 3);
      EXPECT_TRUE(answers.empty());
      Press("Return");
    }
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(system->current(), nullptr);
  }
}

TEST_F(MultiQuestionTest, AskedMarksAreKeptAcrossARestart) {
  Play(Set("kept", true));
  Seconds(1);
  Press("2");
  FinishConversation();
  Restart();
  // A newly built set with the same ID; the two share nothing but the stored keys.
  Play(Set("kept", true));
  Seconds(1);
  EXPECT_EQ(Enabled(), (std::vector<bool>{true, false, true, true}));
}

TEST_F(MultiQuestionTest, ARefusedConversationBringsTheSameButtonsBackWithNothingMarked) {
  Play(Set("refused", true));
  Seconds(1);
  // Another conversation already plays when the question is chosen.
  bool otherEnded = false;
  // Only one conversation plays at a time, so the question chosen next is turned down. The
  // callback writes to a local variable, so this conversation has to end within the test.
  ConversationSystem::Instance()->PlayConversationAsset("conversations/TimeMachine_Wish", [&](bool) { otherEnded = true; });
  Press("1");
  Seconds(1);
  EXPECT_TRUE(system->open());
  EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true, true}));
  EXPECT_FALSE(Used("refused-0"));
  EXPECT_TRUE(answers.empty());
  // Once the other one is over the question can be asked.
  FinishConversation();
  EXPECT_TRUE(otherEnded);
  Press("1");
  FinishConversation();
  EXPECT_TRUE(Used("refused-0"));
}

TEST_F(MultiQuestionTest, PlayingAPartOfTheStoryAgainClearsTheMarksOfTheSetsAskedThere) {
  // The game's Ekhtiar set is asked at episode 2, checkpoint 3.
  std::string error;
  const auto ekhtiar = MultiQuestionData::Load(world->resources(), "questions/Ep3_Ekhtiar", &error);
  ASSERT_TRUE(ekhtiar) << error;
  // The cases below are laid out around this point in the story, so a change to the game's data
  // should stop the test here.
  ASSERT_EQ(ekhtiar->Episode, 2);
  ASSERT_EQ(ekhtiar->CheckPoint, 3);
  struct Case {
    int32_t episode, checkpoint;
    bool cleared;
  };
  // Marks go when the set's point, 2 and 3, is at or after the point replayed from. The episode is
  // compared first: replaying from 3, 0 keeps them although checkpoint 0 is below 3. The same
  // point, 2 and 3, clears them.
  for (const Case& c : {Case{2, 4, false}, Case{3, 0, false}, Case{2, 3, true}, Case{2, 0, true}, Case{0, 0, true}}) {
    SCOPED_TRACE(std::to_string(c.episode) + ", " + std::to_string(c.checkpoint));
    ekhtiar->Questions[0].SetUsed(true);
    ekhtiar->Questions[2].SetUsed(true);
    const int deleted = conversation::ResetQuestionMarksFrom(world->resources(), c.episode, c.checkpoint);
    // Only marks that existed are counted: two were set, so the second question adds nothing.
    EXPECT_EQ(deleted, c.cleared ? 2 : 0);
    EXPECT_EQ(ekhtiar->Questions[0].Used(), !c.cleared);
    EXPECT_EQ(ekhtiar->Questions[2].Used(), !c.cleared);
    // Neither reading nor clearing may create a key for the question that was not marked.
    EXPECT_FALSE(store->HasKey("-Ep3_Ekhtiar-1-Used"));
  }
}

}  // namespace
