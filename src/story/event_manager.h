#pragma once

// The story's world state as a list of named events ("door_open", "javad_talk_end"). An event,
// once raised, stays raised for the rest of the story scene. Scene objects do not poll: they
// carry triggers (event_trigger.h) that listen to the three notifications below.
//
// Names match after trimming white space at both ends and lower-casing (EventNamesMatch), except
// in AddEvent's own duplicate test, which compares exactly: raising "Door" while "door" is in the
// list appends a second entry and counts as a new event. Scripts avoid that by asking
// IsExistEvent first. The names handed to listeners are always the normalised form.
//
// The story data rebuilds the list when the story scene starts (story_data.h), raising each
// authored and each kept event as an automatic one; every new event play raises is kept in the
// save as it is raised (kept_events.h).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/signal.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"

namespace GameEvents {

// Trimmed and lower-cased (ASCII letters; Persian has no case).
std::string NormaliseEventName(std::string_view name);
bool EventNamesMatch(std::string_view a, std::string_view b);

class EventManager : public platform::Component, public platform::Singleton<EventManager> {
 public:
  // (normalised event name, isAuto)
  using TriggerEventDelegate = platform::Signal<const std::string&, bool>;

  // A new event raised by play.
  TriggerEventDelegate OnAddNewTriggerEvent;
  // An event already in the list raised again (exact spelling).
  TriggerEventDelegate OnUpdateTriggerEvent;
  // A new event added automatically: the replay when the story scene starts.
  TriggerEventDelegate OnStartTriggerEvent;
  // A copy of Events for looking at in a development run (the A key refreshes it).
  std::vector<std::string> ShowEvents;
  // The raised events in the order they were raised, each spelled as it was raised.
  std::vector<std::string> Events;

  bool IsExistEvent(std::string_view name) const;
  // The first stored entry that matches, as stored.
  std::optional<std::string> GetEvent(std::string_view name) const;
  void AddEvent(const std::string& eventName, bool isAuto);
  // The replay starts from an empty list (story_data.cpp).
  void ReplaceEvents(std::vector<std::string> events) { Events = std::move(events); }

  void OnCreated() override;
  void OnFrame() override;

  static void Describe(platform::TypeBuilder<EventManager>& t);
};

}  // namespace GameEvents
