/*
 * Turns raised story events into object switches and actions. A trigger compares its authored
 * names with the event list to set a starting state, then connects to the manager's signals, so
 * later events arrive as calls. Handlers that compare names normalise the authored side first,
 * since the signal's name already is. Without an EventManager every lookup answers false: objects
 * still get a starting state, but nothing is connected.
 */
#include "story/event_trigger.h"

#include <algorithm>

#include "platform/object.h"
#include "story/event_manager.h"

namespace platform {
std::span<const char* const> EnumNames<GameEvents::EventTypes>::Get() {
  // The names stand in the order of the enum's values 0 to 2, so both change together. The array
  // is static because the returned span only points at it.
  static constexpr const char* kNames[] = {"ActivateObjects", "Conversation", "CustomEvent"};
  return kNames;
}
}  // namespace platform

namespace GameEvents {

KUCHEH_COMPONENT(EventTrigger);
KUCHEH_COMPONENT(EventTriggerBetween);
KUCHEH_COMPONENT(EventTrigger_Multi);

namespace {

bool Exists(std::string_view name) {
  EventManager* manager = EventManager::Instance();
  return manager && manager->IsExistEvent(name);
}

bool AllExist(const std::vector<std::string>& names) {
  return std::all_of(names.begin(), names.end(), [](const std::string& n) { return Exists(NormaliseEventName(n)); });
}

}  // namespace

void SetObjectsActive(const std::vector<platform::ObjectRef>& objects, bool active) {
  for (const platform::ObjectRef& ref : objects) {
    if (platform::Object* o = ref.Get()) o->SetActive(active);
  }
}

// --- EventTrigger ---

void EventTrigger::OnStarted() {
  // Entries apply in list order, so the last one naming an object wins: if entry 0's event is
  // raised and switches a lamp on, but entry 1's is not and has GoActive true, the lamp ends up
  // off. EvenInUpdate plays no part in this pass.
  for (const EventClass& entry : Events) {
    if (Exists(entry.Name)) {
      DoThisEvent(entry);
    } else if (entry.Type == EventTypes::ActivateObjects) {
      SetObjectsActive(entry.Objects, !entry.GoActive);
    }
  }
  EventManager* manager = EventManager::Instance();
  if (!manager) return;
  // Two connections rather than one, because the signal's arguments do not tell a new event from a
  // repeated one; the flag passed on does.
  added_ = manager->OnAddNewTriggerEvent.Connect(*this, [this](const std::string& name, bool) { checkEvent(name, false); });
  updated_ = manager->OnUpdateTriggerEvent.Connect(*this, [this](const std::string& name, bool) { checkEvent(name, true); });
}

void EventTrigger::OnDestroyed() {
  added_.Disconnect();
  updated_.Disconnect();
}

void EventTrigger::checkEvent(const std::string& eventName, bool update) {
  // An entry's action may change this list (a custom event that loads content): walk a copy.
  const std::vector<EventClass> entries = Events;
  for (const EventClass& entry : entries) {
    if ((!update || entry.EvenInUpdate) && NormaliseEventName(entry.Name) == eventName) DoThisEvent(entry);
  }
}

void EventTrigger::DoThisEvent(const EventClass& ec) {
  switch (ec.Type) {
    case EventTypes::CustomEvent:
      platform::RunActions(ec.CustomEvent);
      break;
    case EventTypes::Conversation:
      // The story controller's PlayConversation does nothing with it; conversations are played
      // by the interaction points' jobs.
      break;
    case EventTypes::ActivateObjects:
      SetObjectsActive(ec.Objects, ec.GoActive);
      break;
  }
}

// --- EventTriggerBetween ---

void EventTriggerBetween::OnEnabled() {
  DoThisEvent(Event, Exists(Event.StartName) && !Exists(Event.EndName));
  EventManager* manager = EventManager::Instance();
  if (!manager) return;
  auto handler = [this](const std::string& name, bool isAuto) { OnEvent(name, isAuto); };
  connections_.push_back(manager->OnAddNewTriggerEvent.Connect(*this, handler));
  connections_.push_back(manager->OnUpdateTriggerEvent.Connect(*this, handler));
  connections_.push_back(manager->OnStartTriggerEvent.Connect(*this, handler));
}

void EventTriggerBetween::OnDisabled() {
  // While switched off it misses events; the next activation looks at the list again.
  for (platform::Connection& c : connections_) c.Disconnect();
  connections_.clear();
}

void EventTriggerBetween::OnEvent(const std::string& eventName, bool isAuto) {
  if (NormaliseEventName(Event.StartName) == eventName) {
    // The end event outranks the start: once it is in the list, raising the start again cannot
    // reopen the window.
    if (Exists(Event.EndName)) return;
    // With Start_JustCheckInStart set, a start raised by play changes nothing here; the window
    // then opens through an automatic event or at the next OnEnabled.
    if (isAuto || !Event.Start_JustCheckInStart) DoThisEvent(Event, true);
  } else if (NormaliseEventName(Event.EndName) == eventName) {
    DoThisEvent(Event, false);
  }
}

void EventTriggerBetween::DoThisEvent(const EventClass& ec, bool positive) {
  SetObjectsActive(ec.Objects, positive ? ec.GoActive : !ec.GoActive);
}

// --- EventTrigger_Multi ---

void EventTrigger_Multi::OnStarted() {
  Evaluate();
  EventManager* manager = EventManager::Instance();
  if (!manager) return;
  added_ = manager->OnAddNewTriggerEvent.Connect(*this, [this](const std::string&, bool) { Evaluate(); });
  updated_ = manager->OnUpdateTriggerEvent.Connect(*this, [this](const std::string&, bool) { Evaluate(); });
}

void EventTrigger_Multi::OnDestroyed() {
  added_.Disconnect();
  updated_.Disconnect();
}

// Works from the whole list, so the order of events does not matter. With starts {a, b} and end
// {c}: a alone gives false, a and b give true, and adding c gives false again.
void EventTrigger_Multi::Evaluate() { DoThisEvent(Event, AllExist(Event.StartName) && !AllExist(Event.EndName)); }

void EventTrigger_Multi::DoThisEvent(const EventClassMulti& ec, bool positive) {
  SetObjectsActive(ec.Objects, positive ? ec.GoActive : !ec.GoActive);
}

}  // namespace GameEvents
