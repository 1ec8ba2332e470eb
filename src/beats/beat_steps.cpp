/*
 * Wraps the story's systems in small steps that a beat can call without first checking what
 * exists. The steps look up their system when they run and cache none of them. The plain steps act
 * at once, while Talk and PlayScene turn a system's end callback into something to await, so the
 * beat resumes only when that callback runs.
 */
#include "beats/beat_steps.h"

#include <memory>

#include "conversation/conversation_system.h"
#include "core/story_hooks.h"
#include "platform/log.h"
#include "story/event_manager.h"
#include "story/story_data.h"
#include "street/controller/story_gameplay.h"

namespace beats {

bool EventExists(const std::string& event) {
  GameEvents::EventManager* events = GameEvents::EventManager::Instance();
  return events && events->IsExistEvent(event);
}

void Raise(const std::string& event) {
  // A beat whose event field is left empty raises nothing, and that is not logged.
  if (event.empty()) return;
  GameEvents::EventManager* events = GameEvents::EventManager::Instance();
  if (!events) {
    platform::Log("beat: no event manager to raise " + event);
    return;
  }
  // Checking first keeps a beat that plays twice from adding its event a second time.
  if (!events->IsExistEvent(event)) events->AddEvent(event, false);
}

void RaiseAlways(const std::string& event) {
  if (event.empty()) return;
  if (GameEvents::EventManager* events = GameEvents::EventManager::Instance()) events->AddEvent(event, false);
}

void ReachCheckPoint() {
  if (story::StoryData* data = story::StoryData::Instance()) {
    data->ReachCheckPoint(false);
  } else {
    platform::Log("beat: no story data; the checkpoint stays");
  }
}

void Freeze() {
  if (core::CharacterFreeze* freeze = core::StoryHooks::Freeze()) freeze->FreezeCharacter();
}

void UnFreeze() {
  if (core::CharacterFreeze* freeze = core::StoryHooks::Freeze()) freeze->UnFreeze();
}

// The name is taken by value because the routine outlives the call: a reference could dangle while
// it is suspended.
platform::Routine Talk(std::string conversation) {
  conversation::ConversationSystem* system = conversation::ConversationSystem::Instance();
  if (!system || conversation.empty()) {
    if (!conversation.empty()) platform::Log("beat: no conversation system for " + conversation);
    co_return;
  }
  // A named awaiter: g++ 12 destroys a temporary one that holds a capturing lambda twice.
  platform::WaitCallback<bool> ended([system, conversation](std::function<void(bool)> done) {
    system->PlayConversationAsset(conversation, std::move(done));
  });
  co_await ended;
}

// `result` is written when the scene ends, or at once as false without a street, so what it points
// to must stay alive until the routine has finished.
platform::Routine PlayScene(std::string name, std::string startMessage, std::string endMessage, bool* result) {
  street::Story_GamePlay* story = street::Story_GamePlay::Instance();
  if (!story) {
    platform::Log("beat: no street to play " + name + " on");
    if (result) *result = false;
    co_return;
  }
  platform::WaitCallback<bool> ended([story, name, startMessage, endMessage](std::function<void(bool)> end) {
    story->PlayAdditive(name, startMessage, endMessage, std::move(end));
  });
  const bool done = co_await ended;
  if (result) *result = done;
}

void SetFlag(platform::ComponentRef<platform::Animator>& animator, const char* name, bool value) {
  if (platform::Animator* a = animator.Get()) a->SetBool(name, value);
}

double PlaySound(platform::ComponentRef<platform::AudioPlayer>& player) {
  platform::AudioPlayer* p = player.Get();
  // Zero lets a caller use the answer as a waiting time: E02_C33 then has no sound to wait for and
  // still goes on to its event.
  if (!p) return 0;
  p->Play();
  return p->clipLength();
}

}  // namespace beats
