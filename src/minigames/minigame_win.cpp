#include "minigames/minigame_win.h"

#include "core/main_manager.h"
#include "core/settings_access.h"
#include "platform/log.h"
#include "story/event_manager.h"
#include "story/story_data.h"

namespace minigames {

void GiveWin(const WinRewards& win) {
  auto change = core::settings::Transaction();
  if (!win.SuccesEvent.empty()) {
    GameEvents::EventManager* events = GameEvents::EventManager::Instance();
    if (events && !events->IsExistEvent(win.SuccesEvent)) events->AddEvent(win.SuccesEvent, false);
  }
  if (win.ReachCheckPoint) {
    if (story::StoryData* data = story::StoryData::Instance()) data->ReachCheckPoint(false);
  }
  core::MainManager* main = core::MainManager::Instance();
  if (win.Prize > 0) {
    if (main) {
      main->AddCoin(win.Prize);
    } else {
      platform::Log("minigame: no main manager; the prize of " + std::to_string(win.Prize) + " is not paid");
    }
  }
  if (!change.Commit()) platform::Log("minigame: the win could not be saved");
  if (win.RefreshEnv && main) main->PlayStory();
}

}  // namespace minigames
