/*
 * Pays out a won minigame, and tells the content check which story event that win would raise.
 * GiveWin works on the running game through the event, story and main managers, skipping one that
 * is absent; WinEvents reads the same reward names from a scene's JSON.
 */
#include "minigames/minigame_win.h"

#include "core/main_manager.h"
#include "core/settings_access.h"
#include "platform/log.h"
#include "story/event_manager.h"
#include "story/story_data.h"

namespace minigames {

// A won minigame raises its SuccesEvent, and moves the story on when it reaches the checkpoint.
KUCHEH_EVENT_SOURCE(MG_Boxing, "MG_Boxing", WinEvents);
KUCHEH_EVENT_SOURCE(MG_Cafenet, "MG_Cafenet", WinEvents);
KUCHEH_EVENT_SOURCE(Minigame_Dog, "Minigame_Dog", WinEvents);

std::vector<story::RaisedEvent> WinEvents(const platform::Json& component) {
  std::vector<story::RaisedEvent> out;
  const platform::Json* event = component.Find("SuccesEvent");
  // Without a usable event name the list stays empty, even if ReachCheckPoint is true. A
  // ReachCheckPoint that is missing or not a boolean counts as false.
  if (!event || !event->IsString() || event->AsString().empty()) return out;
  const platform::Json* reach = component.Find("ReachCheckPoint");
  out.push_back({event->AsString(), "SuccesEvent", reach && reach->IsBool() && reach->AsBool()});
  return out;
}

void GiveWin(const WinRewards& win) {
  auto change = core::settings::Transaction();
  if (!win.SuccesEvent.empty()) {
    GameEvents::EventManager* events = GameEvents::EventManager::Instance();
    // Winning again finds the event there and skips it, but still reaches the checkpoint and pays
    // the prize.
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
