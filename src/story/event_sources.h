#pragma once

// What raises story events, as the content check sees it: each kind of component that raises
// events in play (the street's zones, the hints, and whatever joins later: scripts, minigame
// wins, people's arrivals) registers a reader here that lists the events an authored component
// of its type raises, and whether raising one moves the story to its next checkpoint. The
// story's flow check (story_flow_check.cpp) holds every trigger's events and every checkpoint
// against these lists.
//
//   KUCHEH_EVENT_SOURCE(RunHint, "RunHint", ReadRunHintEvents);   // in the .cpp of the kind

#include <functional>
#include <string>
#include <vector>

#include "platform/json.h"

namespace story {

struct RaisedEvent {
  std::string name;
  std::string field;              // the place in the component ("Jobs[1].EndTrigger")
  bool reachesCheckPoint = false; // raising it moves the story to its next checkpoint
};

// The events an authored component entry (its JSON, as in a scene or template) raises.
using EventSourceReader = std::function<std::vector<RaisedEvent>(const platform::Json& component)>;

bool RegisterEventSource(std::string componentType, EventSourceReader reader);
// Null when no kind registered the type.
const EventSourceReader* EventSourceOf(const std::string& componentType);

}  // namespace story

#define KUCHEH_EVENT_SOURCE(Name, Type, Reader) \
  [[maybe_unused]] static const bool kucheh_event_source_##Name = ::story::RegisterEventSource(Type, Reader)
