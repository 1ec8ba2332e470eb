/*
 * Handles the clicks of the level's panels and of level selection. Time is stopped through two
 * separate holds, pause_ and gameOver_, so closing one panel does not release the other's hold;
 * the buttons that load a scene release both and then ask Gameplay for it. GameOverPanel drives
 * its hold from its own enable and disable events.
 */
#include "levels/ui_manager.h"

#include "platform/object.h"
#include "platform/world.h"

namespace levels {

KUCHEH_COMPONENT(UIManager);
KUCHEH_COMPONENT(GameOverPanel);
KUCHEH_COMPONENT(LevelSelect);

void UIManager::OnCreated() {
  world().states().Register("level.over", [this] { return platform::Json(over_); }, this);
  world().states().Register("level.paused", [this] { return platform::Json(paused()); }, this);
}

void UIManager::OnDestroyed() {
  world().states().Unregister("level.over", this);
  world().states().Unregister("level.paused", this);
}

void UIManager::OnPauseButtonClicked() {
  // A repeated click keeps the hold already taken, so one Resume releases it.
  if (!pause_.held()) pause_ = HoldTime("pause panel");
  if (auto* panel = pausePanel.Get()) panel->SetActive(true);
}

void UIManager::OnResumeButtonClicked() {
  if (auto* panel = pausePanel.Get()) panel->SetActive(false);
  pause_.Release();
}

void UIManager::LetTimeRun() {
  // Only the holds go: over_ is untouched, so a true level.over lasts until the game-over panel is
  // disabled.
  pause_.Release();
  gameOver_.Release();
}

void UIManager::LoadMainMenu() {
  LetTimeRun();
  if (auto* g = gameplay.Get()) g->LoadMainMenu();
}

void UIManager::OnBackToPrisonClicked() {
  LetTimeRun();
  if (auto* g = gameplay.Get()) g->LoadPrisonScene();
}

void UIManager::OnRestartButtonClicked() {
  LetTimeRun();
  if (auto* g = gameplay.Get()) g->LoadCurrentScene();
}

void UIManager::SetIncomeValueText() {
  // Without a wallet the panel shows 0.
  if (auto* text = incomeText.Get()) text->SetText(std::to_string(playerWallet.Get() ? playerWallet->roundIncome : 0));
}

void UIManager::HoldForGameOver(bool held) {
  over_ = held;
  if (held) {
    if (!gameOver_.held()) gameOver_ = HoldTime("game-over panel");
  } else {
    gameOver_.Release();
  }
}

void GameOverPanel::OnEnabled() {
  if (UIManager* ui = uiManager.Get()) {
    ui->SetIncomeValueText();
    ui->HoldForGameOver(true);
  }
}

void GameOverPanel::OnDisabled() {
  if (UIManager* ui = uiManager.Get()) ui->HoldForGameOver(false);
}

void LevelSelect::LoadLevel(int32_t levelIndex) {
  if (auto* g = gameplay.Get()) g->LoadLevel(levelIndex);
}

}  // namespace levels
