/*
 * Gives the street a narrow view of the story singletons, which are looked up at each call. When
 * one is absent, the result is no checkpoint, no subscription or false.
 */
#include "street/controller/story_link.h"

#include "platform/component.h"
#include "platform/log.h"
#include "story/event_manager.h"
#include "story/story_data.h"

namespace street {

std::optional<CheckpointView> CurrentCheckpoint() {
  const story::StoryData* data = story::StoryData::Instance();
  const auto* checkpoint = data ? data->GetCurrentCheckpoint() : nullptr;
  if (!checkpoint) return std::nullopt;
  return CheckpointView{checkpoint->SpawnCustomPos, checkpoint->CustomX, checkpoint->InGameTask,
                        checkpoint->EnvironmentIndex};
}

// Without story data nothing is connected and no later attempt is made. The signal's two numbers
// are dropped, so `f` must read the new state itself, for example through CurrentCheckpoint.
void OnCheckpointReached(const platform::Component& owner, std::function<void()> f) {
  if (story::StoryData* data = story::StoryData::Instance()) {
    data->OnReachCheckPoint.Connect(owner, [f = std::move(f)](int32_t, int32_t) { f(); });
  }
}

bool RaiseStoryEventOnce(const std::string& name) {
  GameEvents::EventManager* events = GameEvents::EventManager::Instance();
  if (!events) {
    platform::Log("Story: no event manager to raise \"" + name + "\"");
    return false;
  }
  if (!events->IsExistEvent(name)) events->AddEvent(name, false);
  return true;
}

}  // namespace street
