#include "levels/level_keys.h"

#include "platform/object.h"
#include "platform/world.h"
#include "tutorial/tut_manager.h"
#include "ui/back_page.h"
#include "ui/message_box.h"

namespace levels {

KUCHEH_COMPONENT(LevelKeys);

namespace {

bool OnScreen(const platform::Button* button) {
  return button && button->activeAndEnabled() && button->AcceptsPointer();
}

}  // namespace

// A key going down presses the button when it is there to press; going up releases (and
// clicks) the button it pressed, wherever the key's press began.
void LevelKeys::Drive(platform::Button* button, const std::vector<std::string>& keys, bool& held) {
  const platform::Input& input = world().input();
  bool down = false, pressedNow = false;
  for (const std::string& key : keys) {
    down = down || input.IsKeyHeld(key);
    pressedNow = pressedNow || input.WasKeyPressed(key);
  }
  if (held && (!down || !OnScreen(button))) {
    held = false;
    if (button) {
      button->OnPointerReleased();
      if (down || OnScreen(button)) button->OnPointerClicked();
    }
    return;
  }
  if (!held && pressedNow && OnScreen(button)) {
    held = true;
    button->OnPointerPressed();
  }
}

void LevelKeys::OnFrame() {
  platform::Input& input = world().input();
  const bool confirm = input.WasKeyPressed("Space") || input.WasKeyPressed("E") || input.WasKeyPressed("Return");
  auto* tut = tutorial::TutManager::Instance();
  // A confirm key skips the typing only where the player sees it; a step that closed its panel
  // leaves the key to the button it stands for.
  if (tut && confirm && tut->hasStartedRoutine && tut->panelShown()) {
    tut->SkipTyping();
    return;
  }
  const bool nextTakesSpace = OnScreen(nextButton.Get()) || nextHeld_;
  if (nextTakesSpace) {
    Drive(nextButton.Get(), {"Space", "E", "Return"}, nextHeld_);
  } else {
    Drive(useButton.Get(), {"Space", "E"}, useHeld_);
  }
  Drive(leftButton.Get(), {"Left", "A"}, leftHeld_);
  Drive(rightButton.Get(), {"Right", "D"}, rightHeld_);
  // Where neither the next button nor the use button takes Space, it picks a tool up too.
  const bool spaceFree = !nextTakesSpace && !OnScreen(useButton.Get()) && !useHeld_;
  if (spaceFree || pickHeld_) {
    Drive(pickButton.Get(), {"Q", "Space", "E"}, pickHeld_);
  } else {
    Drive(pickButton.Get(), {"Q"}, pickHeld_);
  }

  if (input.WasKeyPressed("Escape")) {
    UIManager* ui = uiManager.Get();
    const platform::Object* over = gameOverPanel.Get();
    const auto* box = ui::MessageBox::Instance();
    const platform::Button* pause = pauseButton.Get();
    const bool locked = pause && !pause->interactable;
    const bool busy = locked || (over && over->activeSelf()) || ui::BackPage::Top() || (box && box->IsOpen());
    // The back key closed the pause panel this frame when it was open at the last frame's end.
    if (ui && !busy && !pausedAtFrameEnd_ && !ui->paused()) ui->OnPauseButtonClicked();
  }
}

void LevelKeys::OnLateFrame() {
  const UIManager* ui = uiManager.Get();
  pausedAtFrameEnd_ = ui && ui->paused();
}

}  // namespace levels
