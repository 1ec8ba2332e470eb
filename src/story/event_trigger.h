#pragma once

// The three kinds of authored trigger that switch scene objects when story events are raised
// (event_manager.h has the naming rule).
//
//   EventTrigger         a list of entries, each reacting to one event: switch objects, play a
//                        conversation (which the story controller ignores), or run actions.
//                        It reads the list once when it starts and then listens to new and
//                        repeated events, not to the replay: the replay must have filled the
//                        list before it starts (the story data replays when it is first
//                        enabled, before any component of the scene starts).
//   EventTriggerBetween  objects take GoActive between a start and an end event, the opposite
//                        outside. Listens to all three notifications while active, so it also
//                        follows a replay that comes after it was switched on.
//   EventTrigger_Multi   the same window, open while all start events exist and not all end
//                        events do; an empty list counts as all present, so an empty end list
//                        keeps the objects in the opposite state for good.

#include <string>
#include <vector>

#include "platform/action_list.h"
#include "platform/component.h"
#include "platform/field_codec.h"
#include "platform/object_ref.h"
#include "platform/signal.h"
#include "platform/type_registry.h"

namespace GameEvents {
enum class EventTypes : int32_t { ActivateObjects = 0, Conversation = 1, CustomEvent = 2 };
}  // namespace GameEvents

namespace platform {
template <>
struct EnumNames<GameEvents::EventTypes> {
  static std::span<const char* const> Get();
};
}  // namespace platform

namespace GameEvents {

// Each present object takes `active`; empty or destroyed slots are skipped.
void SetObjectsActive(const std::vector<platform::ObjectRef>& objects, bool active);

class EventTrigger : public platform::Component {
 public:
  struct EventClass {
    std::string Name;
    bool EvenInUpdate = false;
    EventTypes Type = EventTypes::ActivateObjects;
    std::vector<platform::ObjectRef> Objects;
    bool GoActive = true;
    // The conversation asset's path; the story controller's PlayConversation does nothing.
    std::string Conversation;
    platform::ActionList CustomEvent;

    static void Describe(platform::FieldList<EventClass>& f) {
      f.Field("Name", &EventClass::Name);
      f.Field("EvenInUpdate", &EventClass::EvenInUpdate);
      f.Field("Type", &EventClass::Type);
      f.Field("Objects", &EventClass::Objects);
      f.Field("GoActive", &EventClass::GoActive);
      f.Field("Conversation", &EventClass::Conversation);
      f.Field("CustomEvent", &EventClass::CustomEvent);
    }
  };

  std::vector<EventClass> Events;

  void DoThisEvent(const EventClass& ec);

  void OnStarted() override;
  void OnDestroyed() override;

  static void Describe(platform::TypeBuilder<EventTrigger>& t) { t.Field("Events", &EventTrigger::Events); }

 private:
  void checkEvent(const std::string& eventName, bool update);
  platform::Connection added_, updated_;
};

class EventTriggerBetween : public platform::Component {
 public:
  struct EventClass {
    std::string StartName;
    std::string EndName;
    bool Start_JustCheckInStart = false;
    std::vector<platform::ObjectRef> Objects;
    bool GoActive = true;

    static void Describe(platform::FieldList<EventClass>& f) {
      f.Field("StartName", &EventClass::StartName);
      f.Field("EndName", &EventClass::EndName);
      f.Field("Start_JustCheckInStart", &EventClass::Start_JustCheckInStart);
      f.Field("Objects", &EventClass::Objects);
      f.Field("GoActive", &EventClass::GoActive);
    }
  };

  EventClass Event;

  void DoThisEvent(const EventClass& ec, bool positive);

  void OnEnabled() override;
  void OnDisabled() override;

  static void Describe(platform::TypeBuilder<EventTriggerBetween>& t) { t.Field("Event", &EventTriggerBetween::Event); }

 private:
  void OnEvent(const std::string& eventName, bool isAuto);
  std::vector<platform::Connection> connections_;
};

class EventTrigger_Multi : public platform::Component {
 public:
  struct EventClassMulti {
    std::vector<std::string> StartName;
    std::vector<std::string> EndName;
    std::vector<platform::ObjectRef> Objects;
    bool GoActive = true;

    static void Describe(platform::FieldList<EventClassMulti>& f) {
      f.Field("StartName", &EventClassMulti::StartName);
      f.Field("EndName", &EventClassMulti::EndName);
      f.Field("Objects", &EventClassMulti::Objects);
      f.Field("GoActive", &EventClassMulti::GoActive);
    }
  };

  EventClassMulti Event;

  void DoThisEvent(const EventClassMulti& ec, bool positive);

  void OnStarted() override;
  void OnDestroyed() override;

  static void Describe(platform::TypeBuilder<EventTrigger_Multi>& t) { t.Field("Event", &EventTrigger_Multi::Event); }

 private:
  void Evaluate();
  platform::Connection added_, updated_;
};

}  // namespace GameEvents
