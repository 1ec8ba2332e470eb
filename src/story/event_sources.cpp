/*
 * A registry from component type to the reader that lists its events, filled through
 * RegisterEventSource and queried through EventSourceOf.
 */
#include "story/event_sources.h"

#include <map>

namespace story {

namespace {

std::map<std::string, EventSourceReader>& Sources() {
  // Built on first use, so static initialisers in other files can register in whatever order they
  // run.
  static std::map<std::string, EventSourceReader> sources;
  return sources;
}

}  // namespace

bool RegisterEventSource(std::string componentType, EventSourceReader reader) {
  // The first reader registered for a type stays; a second gets false.
  return Sources().emplace(std::move(componentType), std::move(reader)).second;
}

const EventSourceReader* EventSourceOf(const std::string& componentType) {
  const auto it = Sources().find(componentType);
  return it == Sources().end() ? nullptr : &it->second;
}

}  // namespace story
