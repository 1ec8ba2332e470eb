/*
 * Holds the story's raised events and tells listeners about each raise. AddEvent is where control
 * branches: an exact repeat only notifies, while a new spelling is stored, handed to the story
 * data and then announced through one of two signals chosen by isAuto. Lookups normalise both
 * sides at each comparison, because Events keeps the spelling it was given.
 */
#include "story/event_manager.h"

#include <algorithm>

#include "platform/input.h"
#include "platform/log.h"
#include "platform/world.h"
#include "story/story_data.h"

namespace GameEvents {

KUCHEH_COMPONENT(EventManager);

// Trims first, then lower-cases, so " Door_Open\n" becomes "door_open". Text that is all white
// space ends with begin equal to end and gives an empty string.
std::string NormaliseEventName(std::string_view name) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  size_t begin = 0, end = name.size();
  while (begin < end && space(name[begin])) ++begin;
  while (end > begin && space(name[end - 1])) --end;
  std::string out(name.substr(begin, end - begin));
  std::transform(out.begin(), out.end(), out.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return out;
}

bool EventNamesMatch(std::string_view a, std::string_view b) { return NormaliseEventName(a) == NormaliseEventName(b); }

void EventManager::Describe(platform::TypeBuilder<EventManager>& t) {
  t.Field("ShowEvents", &EventManager::ShowEvents);
  t.Field("Events", &EventManager::Events);
  // Scene data and scripts raise events by name: {"operation": "AddEvent", "argument": "door_open"}.
  t.Operation("AddEvent", std::function<void(EventManager&, const platform::Json&)>(
                              [](EventManager& m, const platform::Json& j) {
                                if (j.IsString()) {
                                  // Passing false marks the event as raised by play, so a new one
                                  // is also kept in the save.
                                  m.AddEvent(j.AsString(), false);
                                } else {
                                  platform::Log("content error: EventManager.AddEvent needs the event's name as text");
                                }
                              }));
}

void EventManager::OnCreated() {
  Claim();
  Probe("story.events", [this] {
    // Built from Events on each call of the lambda, so it shows the list as it stands then.
    platform::Json list = platform::Json::MakeArray();
    for (const std::string& e : Events) list.Push(platform::Json(e));
    return list;
  });
}

void EventManager::OnFrame() {
#ifndef NDEBUG
  if (world().input().WasKeyPressed("A")) ShowEvents = Events;
#endif
}

bool EventManager::IsExistEvent(std::string_view name) const {
  if (name.empty()) return false;
  const std::string wanted = NormaliseEventName(name);
  return std::any_of(Events.begin(), Events.end(), [&](const std::string& e) { return NormaliseEventName(e) == wanted; });
}

std::optional<std::string> EventManager::GetEvent(std::string_view name) const {
  const std::string wanted = NormaliseEventName(name);
  for (const std::string& e : Events) {
    if (NormaliseEventName(e) == wanted) return e;
  }
  return std::nullopt;
}

void EventManager::AddEvent(const std::string& eventName, bool isAuto) {
  // The duplicate test is exact on purpose (see the header).
  auto found = std::find(Events.begin(), Events.end(), eventName);
  if (found != Events.end()) {
    // A separate string, so a listener that adds events and makes the vector reallocate cannot
    // invalidate the name being passed round.
    const std::string name = NormaliseEventName(*found);
    OnUpdateTriggerEvent.Raise(name, isAuto);
    return;
  }
  // Stored before any signal is raised, so a listener that calls IsExistEvent already finds the
  // new event.
  Events.push_back(eventName);
  // Without a StoryData instance the event still joins the list and is announced, but is not kept.
  if (story::StoryData* data = story::StoryData::Instance()) {
    data->AddEvent(eventName);
    // What play raises is kept in the save at once; the replay's own events are there already.
    if (!isAuto) data->KeepEvent(eventName);
  }
  const std::string name = NormaliseEventName(eventName);
  if (isAuto) {
    OnStartTriggerEvent.Raise(name, true);
  } else {
    OnAddNewTriggerEvent.Raise(name, false);
  }
}

}  // namespace GameEvents
