/*
 * Stores the player's raised events as lines of text under one save key. Nothing is cached: Keep
 * and DropFrom each read the whole list, change it and write it back, so a call sees what the last
 * successful write left. Read and Write must agree on the line format.
 */
#include "story/kept_events.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "core/user_data.h"
#include "platform/log.h"
#include "story/event_manager.h"

namespace story {
namespace {

// The whole text must be a number from zero up: "12" passes, while "", "-1", "12x" and a value too
// large for int32_t all fail.
bool ParseInt(std::string_view text, int32_t* value) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), *value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size() && *value >= 0;
}

// Orders positions by episode, then checkpoint. From (1, 2) on, (1, 2) and (2, 0) match, but (1,
// 1) and (0, 9) do not.
bool AtOrAfter(const KeptEvents::Event& e, int32_t episode, int32_t checkpoint) {
  return e.episode > episode || (e.episode == episode && e.checkpoint >= checkpoint);
}

}  // namespace

std::vector<KeptEvents::Event> KeptEvents::Read(const std::string& saveName) {
  const std::string text = core::UserData::GetString(Key(saveName), "");
  std::vector<Event> events;
  int skipped = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + at, end - at);
    // For a last line without a line break this passes the end of the text, which ends the loop.
    at = end + 1;
    if (line.empty()) continue;
    const size_t first = line.find(' ');
    // Only the first two spaces separate fields, so the name may hold spaces itself: "0 3 tea
    // drunk" gives episode 0, checkpoint 3 and "tea drunk".
    const size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    Event e;
    // The test for the second space comes first because the substrings below rely on both
    // positions; the last test refuses an empty name.
    if (second == std::string_view::npos || !ParseInt(line.substr(0, first), &e.episode) ||
        !ParseInt(line.substr(first + 1, second - first - 1), &e.checkpoint) || second + 1 >= line.size()) {
      ++skipped;
      continue;
    }
    e.name = std::string(line.substr(second + 1));
    events.push_back(std::move(e));
  }
  if (skipped > 0) {
    platform::Log("KeptEvents: skipped " + std::to_string(skipped) + " unreadable line(s) of " + Key(saveName));
  }
  return events;
}

bool KeptEvents::Write(const std::string& saveName, const std::vector<Event>& events) {
  std::string text;
  for (const Event& e : events) {
    text += std::to_string(e.episode) + ' ' + std::to_string(e.checkpoint) + ' ' + e.name + '\n';
  }
  return core::UserData::SetString(Key(saveName), text);
}

bool KeptEvents::IsKept(const std::string& saveName, const std::string& name) {
  const auto events = Read(saveName);
  return std::any_of(events.begin(), events.end(),
                     [&](const Event& e) { return GameEvents::EventNamesMatch(e.name, name); });
}

bool KeptEvents::Keep(const std::string& saveName, int32_t episode, int32_t checkpoint, const std::string& name) {
  // A name with a line break would read back as two lines; the authored names have none.
  if (name.find('\n') != std::string::npos || GameEvents::NormaliseEventName(name).empty()) return true;
  std::vector<Event> events = Read(saveName);
  // An event kept earlier retains its first position, which is the one DropFrom later compares.
  if (std::any_of(events.begin(), events.end(), [&](const Event& e) { return GameEvents::EventNamesMatch(e.name, name); })) {
    return true;
  }
  events.push_back(Event{episode, checkpoint, name});
  return Write(saveName, events);
}

bool KeptEvents::DropFrom(const std::string& saveName, int32_t episode, int32_t checkpoint) {
  std::vector<Event> events = Read(saveName);
  const size_t before = events.size();
  std::erase_if(events, [&](const Event& e) { return AtOrAfter(e, episode, checkpoint); });
  // Nothing was dropped, so the save is left untouched and the call counts as a success.
  if (events.size() == before) return true;
  return Write(saveName, events);
}

}  // namespace story
