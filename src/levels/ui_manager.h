#pragma once

// The level's panels. The pause panel and the game-over panel each stop game time while they
// are up (a hold on the clock, so the countdown, the worker, the hold buttons and every wait
// stand still); every way out of them lets time run again before a scene is loaded, so the black
// page can fade. The game-over panel shows what the round paid; its buttons go back to the
// street or play the level again.

#include "core/gameplay.h"
#include "economy/player_wallet.h"
#include "platform/clock.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"
#include "platform/ui/text.h"

namespace levels {

class UIManager : public platform::Component {
 public:
  platform::ObjectRef pausePanel;
  platform::ComponentRef<platform::Text> incomeText;
  platform::ComponentRef<economy::PlayerWallet> playerWallet;
  platform::ComponentRef<core::Gameplay> gameplay;

  void OnPauseButtonClicked();
  void OnResumeButtonClicked();
  void LoadMainMenu();
  void OnBackToPrisonClicked();
  void OnRestartButtonClicked();
  void SetIncomeValueText();

  bool paused() const { return pause_.held(); }
  // The game-over panel's stop of time, taken while the panel is up.
  void HoldForGameOver(bool held);

  void OnCreated() override;
  void OnDestroyed() override;

  static void Describe(platform::TypeBuilder<UIManager>& t) {
    t.Field("pausePanel", &UIManager::pausePanel);
    t.Field("incomeText", &UIManager::incomeText);
    t.Field("playerWallet", &UIManager::playerWallet);
    t.Field("gameplay", &UIManager::gameplay);
    t.Operation("OnPauseButtonClicked", &UIManager::OnPauseButtonClicked);
    t.Operation("OnResumeButtonClicked", &UIManager::OnResumeButtonClicked);
    t.Operation("LoadMainMenu", &UIManager::LoadMainMenu);
    t.Operation("OnBackToPrisonClicked", &UIManager::OnBackToPrisonClicked);
    t.Operation("OnRestartButtonClicked", &UIManager::OnRestartButtonClicked);
    t.Operation("SetIncomeValueText", &UIManager::SetIncomeValueText);
  }

 private:
  void LetTimeRun();
  platform::TimeHold pause_;
  platform::TimeHold gameOver_;
  bool over_ = false;
};

// On the game-over panel: when it comes up it writes the income and stops time; when it goes,
// time runs again.
class GameOverPanel : public platform::Component {
 public:
  platform::ComponentRef<UIManager> uiManager;

  void OnEnabled() override;
  void OnDisabled() override;

  static void Describe(platform::TypeBuilder<GameOverPanel>& t) { t.Field("uiManager", &GameOverPanel::uiManager); }
};

// Opens a level by its build index straight away, without the black page.
class LevelSelect : public platform::Component {
 public:
  platform::ComponentRef<core::Gameplay> gameplay;

  void LoadLevel(int32_t levelIndex);

  static void Describe(platform::TypeBuilder<LevelSelect>& t) {
    t.Field("gameplay", &LevelSelect::gameplay);
    t.Operation("LoadLevel", &LevelSelect::LoadLevel);
  }
};

}  // namespace levels
