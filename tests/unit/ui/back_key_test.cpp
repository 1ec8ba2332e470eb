// The back key: No to a question, OK to a notice, the page opened last closes, and on the menu a
// question whether to quit.

#include <gtest/gtest.h>

#include "../core/boot_world.h"
#include "platform/system/quit.h"
#include "ui/back_page.h"
#include "ui/message_box.h"

namespace boottest {
namespace {

// Each test boots a real scene and drives the input layer, so the key travels the same route as in
// play instead of calling the box's click methods directly.
class BackKeyTest : public BootWorld {
 protected:
  // A full press: down, a frame, up, a frame. Without the release the key would still be held when
  // the next call sends it down, and tests that press twice need two separate presses.
  void PressBack() {
    world->input().KeyDown("Escape");
    Frames(1);
    world->input().KeyUp("Escape");
    Frames(1);
  }
};

TEST_F(BackKeyTest, AnswersNoToAQuestionAndOkToANotice) {
  BootFrom("Menu");
  ui::MessageBox* box = ui::MessageBox::Instance();
  std::vector<std::string> answers;
  box->AskMeessage("a", "b", [&](bool yes) { answers.push_back(yes ? "yes" : "no"); });
  PressBack();
  // Opened only after the first press has closed the question, so the order "no", "ok" shows that
  // each press answered exactly one dialog.
  box->ShowMessage("c", "", [&] { answers.push_back("ok"); });
  PressBack();
  EXPECT_EQ(answers, (std::vector<std::string>{"no", "ok"}));
  EXPECT_FALSE(box->IsOpen());
}

TEST_F(BackKeyTest, ClosesThePageOpenedLastFirst) {
  BootFrom("Menu");
  platform::Object* shop = world->CreateObject("Shop");
  shop->AddComponent<ui::BackPage>();
  platform::Object* options = world->CreateObject("Options");
  options->AddComponent<ui::BackPage>();
  Frames(1);
  PressBack();
  EXPECT_FALSE(options->activeSelf());
  EXPECT_TRUE(shop->activeSelf());
  PressBack();
  EXPECT_FALSE(shop->activeSelf());
  EXPECT_FALSE(ui::MessageBox::Instance()->IsOpen()) << "a page was closed, nothing asked";
}

TEST_F(BackKeyTest, OnTheMenuAsksWhetherToQuitAndOnlyAYesQuits) {
  BootFrom("Story_City");
  PressBack();
  EXPECT_FALSE(ui::MessageBox::Instance()->IsOpen()) << "only the menu asks";

  core::Scenes::Load(core::SceneEnum::Menu, true);
  ASSERT_TRUE(RunUntil([&] { return world->activeSceneName() == "Menu" && PageGone(); }));
  ui::MessageBox* box = ui::MessageBox::Instance();
  PressBack();
  ASSERT_TRUE(box->IsOpen());
  EXPECT_EQ(box->CenterLineText.Get()->text, "quit?");
  PressBack();  // the back key answers the question itself: no
  EXPECT_FALSE(box->IsOpen());
  EXPECT_FALSE(platform::system::QuitRequested());
  // The earlier No closed the question, so this press asks afresh. Yes is then given by a direct
  // call, because the back key itself can only answer no.
  PressBack();
  box->OnYesClick();
  EXPECT_TRUE(platform::system::QuitRequested());
}

}  // namespace
}  // namespace boottest
