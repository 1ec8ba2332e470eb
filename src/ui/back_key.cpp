/*
 * Polls the key each frame and hands a press down a chain in which the first taker returns, so one
 * press has one effect. It also publishes the quit request as a readable state from creation until
 * destruction.
 */
#include "ui/back_key.h"

#include "core/scenes.h"
#include "platform/object.h"
#include "platform/system/quit.h"
#include "platform/world.h"
#include "ui/back_page.h"
#include "ui/message_box.h"

namespace ui {

KUCHEH_COMPONENT(BackKey);

namespace {
constexpr const char* kKey = "Escape";
constexpr const char* kQuitState = "app.quitRequested";
}  // namespace

void BackKey::OnCreated() {
  // A run starts without a request to quit (tools and tests make several).
  platform::system::ResetQuit();
  world().states().Register(kQuitState, [] { return platform::Json(platform::system::QuitRequested()); }, this);
}

void BackKey::OnDestroyed() { world().states().Unregister(kQuitState, this); }

void BackKey::OnFrame() {
  if (world().input().WasKeyPressed(kKey)) Back();
}

void BackKey::Back() {
  if (MessageBox* box = MessageBox::Instance(); box && box->IsOpen()) {
    // The visible button tells the kind of dialog: MessageBox::Open shows OK for notices alone, so
    // a question takes the No branch.
    const platform::Object* ok = box->OkButtonObj.Get();
    if (ok && ok->activeSelf()) {
      box->OnOkClick();
    } else {
      box->OnNoClick();
    }
    return;
  }
  if (BackPage* page = BackPage::Top()) {
    page->Close();
    return;
  }
  // A handler returning false lets the press go on to the menu check.
  if (SceneBackHandler* scene = SceneBackHandler::Current(); scene && scene->OnBackKey()) return;
  if (core::Scenes::CurrentScene() != core::SceneEnum::Menu) return;
  if (MessageBox* box = MessageBox::Instance()) {
    box->AskMeessage(QuitLine1, QuitLine2, [](bool yes) {
      if (yes) platform::system::RequestQuit();
    });
  }
}

}  // namespace ui
