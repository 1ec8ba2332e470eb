// The message box: its one- and two-line layouts, which buttons show, and the answers reaching
// their callbacks after the dialog has closed.

#include <gtest/gtest.h>

#include <functional>

#include "../core/boot_world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/message_box.h"
#include "ui/main_music.h"

namespace boottest {
namespace {

using ui::MessageBox;

// Uses the message box as the Menu scene boots it, since the tests check the scene's own texts,
// buttons and bindings as well as the class. The tests call the click methods directly except for
// the last, which goes through the buttons.
class MessageBoxTest : public BootWorld {
 protected:
  void SetUp() override {
    BootFrom("Menu");
    box = MessageBox::Instance();
    ASSERT_NE(box, nullptr);
  }
  // `name` must be an object directly under Dialog that carries a Text, as the lookup result is
  // used at once.
  std::string Line(const char* name) const {
    return world->FindByPath(std::string("Core/MessageBox/Dialog/") + name)->GetComponent<platform::Text>()->text;
  }
  // Reads the button's own active flag, which tells which layout was chosen. Whether the dialog as
  // a whole is up is asked through IsOpen.
  bool Shown(const char* name) const {
    return world->FindByPath(std::string("Core/MessageBox/Dialog/") + name)->activeSelf();
  }
  MessageBox* box = nullptr;
};

TEST_F(MessageBoxTest, ItStartsHidden) { EXPECT_FALSE(box->IsOpen()); }

TEST_F(MessageBoxTest, OneLineGoesInTheCentreAndTwoLinesAboveAndBelow) {
  const struct {
    const char* line1;
    const char* line2;
    bool question;
    const char* up;
    const char* centre;
    const char* down;
  } cases[] = {
      {"x", "", false, "", "x", ""},
      {"first", "second", false, "first", "", "second"},
      {"ask", "", true, "", "ask", ""},
      {"a", "b", true, "a", "", "b"},
  };
  // The box is not closed between rows, so each show must also undo the one before: after
  // "first"/"second", the row "ask" expects Up and Down empty again, and Yes and No in place of
  // Ok.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.line1) + "/" + c.line2 + (c.question ? " question" : " notice"));
    if (c.question) {
      box->AskMeessage(c.line1, c.line2, nullptr);
    } else {
      box->ShowMessage(c.line1, c.line2, nullptr);
    }
    EXPECT_TRUE(box->IsOpen());
    EXPECT_EQ(Line("Up"), c.up);
    EXPECT_EQ(Line("Center"), c.centre);
    EXPECT_EQ(Line("Down"), c.down);
    EXPECT_EQ(Shown("Ok"), !c.question);
    EXPECT_EQ(Shown("Yes"), c.question);
    EXPECT_EQ(Shown("No"), c.question);
  }
}

TEST_F(MessageBoxTest, OkRunsTheNoticeCallbackOnceAfterClosing) {
  int ended = 0;
  box->ShowMessage("x", "", [&] { ++ended; });
  EXPECT_EQ(ended, 0);
  box->OnOkClick();
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(box->IsOpen());
}

TEST_F(MessageBoxTest, TheAnswerArrivesWithTheDialogAlreadyHidden) {
  const struct {
    std::function<void(MessageBox&)> click;
    bool answer;
  } cases[] = {{[](MessageBox& b) { b.OnYesClick(); }, true}, {[](MessageBox& b) { b.OnNoClick(); }, false}};
  for (const auto& c : cases) {
    std::vector<bool> answers;
    // Starts as true so that a callback that never ran, or ran before the dialog was hidden, fails
    // the check below.
    bool openDuringCallback = true;
    box->AskMeessage("a", "b", [&](bool yes) {
      answers.push_back(yes);
      openDuringCallback = box->IsOpen();
    });
    c.click(*box);
    EXPECT_EQ(answers, std::vector<bool>{c.answer});
    EXPECT_FALSE(openDuringCallback);
  }
}

// The first callback shows a new question while OnNoClick is still running. This works only
// because the box hides itself before it calls back; hiding afterwards would close "second" as
// soon as it opened. The inner call also replaces the stored question callback while the first one
// is executing, so the running callback must survive that.
TEST_F(MessageBoxTest, ACallbackThatAsksAgainLeavesTheNewQuestionOpen) {
  std::vector<std::string> heard;
  box->AskMeessage("first", "", [&](bool yes) {
    heard.push_back(yes ? "first yes" : "first no");
    box->AskMeessage("second", "", [&](bool again) { heard.push_back(again ? "second yes" : "second no"); });
  });
  box->OnNoClick();
  EXPECT_TRUE(box->IsOpen());
  EXPECT_EQ(Line("Center"), "second");
  EXPECT_TRUE(Shown("Yes"));
  box->OnYesClick();
  EXPECT_EQ(heard, (std::vector<std::string>{"first no", "second yes"}));
  EXPECT_FALSE(box->IsOpen());
}

TEST_F(MessageBoxTest, WithoutACallbackOkOnlyCloses) {
  box->ShowMessage("x", "", nullptr);
  box->OnOkClick();
  EXPECT_FALSE(box->IsOpen());
}

TEST_F(MessageBoxTest, EachKindKeepsItsOwnCallbackAndANewShowReplacesOnlyItsKind) {
  int notices = 0;
  std::vector<bool> answers;
  // Both kinds share one dialog but have separate callback slots. Showing the notice takes over
  // the dialog and leaves the question's slot filled, so OK raises `notices` to 1 with `answers`
  // empty, a later Yes still gives true, and a second OK raises `notices` to 2.
  box->AskMeessage("q", "", [&](bool yes) { answers.push_back(yes); });
  box->ShowMessage("n", "", [&] { ++notices; });  // replaces the open question
  box->OnOkClick();
  EXPECT_EQ(notices, 1);
  EXPECT_TRUE(answers.empty()) << "the replaced question is never answered by OK";
  // The question's callback was kept: a later Yes still reaches it.
  box->OnYesClick();
  EXPECT_EQ(answers, std::vector<bool>{true});
  box->OnOkClick();
  EXPECT_EQ(notices, 2) << "callbacks are not cleared after they ran";
}

// Deactive is the way to close without a reply: the stored callback must not run, unlike with
// OnOkClick.
TEST_F(MessageBoxTest, DeactiveClosesWithoutAnswering) {
  int ended = 0;
  box->ShowMessage("x", "", [&] { ++ended; });
  box->Deactive();
  EXPECT_FALSE(box->IsOpen());
  EXPECT_EQ(ended, 0);
}

TEST_F(MessageBoxTest, ShowingAndAnsweringClick) {
  auto* click = world->FindByPath("Core/MainMusic/Click")->GetComponent<platform::AudioPlayer>();
  // The sound must be quiet first, or the checks below would pass without the box having played
  // anything.
  ASSERT_FALSE(click->isPlaying());
  box->ShowMessage("x", "", nullptr);
  EXPECT_TRUE(click->isPlaying());
  // Stopped by hand so that the next check can only be met by OnOkClick starting the sound again.
  click->Stop();
  box->OnOkClick();
  EXPECT_TRUE(click->isPlaying());
}

TEST_F(MessageBoxTest, TheSceneButtonsAreBoundToTheirAnswers) {
  std::vector<std::string> heard;
  const struct {
    const char* button;
    const char* expected;
  } cases[] = {{"Yes", "yes"}, {"No", "no"}, {"Ok", "ok"}};
  for (const auto& c : cases) {
    if (std::string(c.button) == "Ok") {
      box->ShowMessage("n", "", [&] { heard.push_back("ok"); });
    } else {
      box->AskMeessage("q", "", [&](bool yes) { heard.push_back(yes ? "yes" : "no"); });
    }
    auto* button = world->FindByPath(std::string("Core/MessageBox/Dialog/") + c.button)->GetComponent<platform::Button>();
    ASSERT_NE(button, nullptr);
    // Clicks the button component, so the answer arrives only if the scene binds that button to
    // the right method. Calling OnYesClick here would miss a wrong binding.
    button->OnPointerClicked();
    // Stops the test before back() is called on an empty vector, which is undefined behaviour.
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), c.expected);
  }
  // back() sees only the newest entry; the total of three shows that no click answered twice.
  EXPECT_EQ(heard.size(), 3u);
}

}  // namespace
}  // namespace boottest
