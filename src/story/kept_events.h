#pragma once

// The events the player raised, kept in the save as they are raised, each with the checkpoint it
// was raised in. The authored event lists say what every checkpoint before the position did;
// these say what the player did beyond them (the tea drunk, the purchase paid, the talk had in
// the middle of a checkpoint), so a restart resumes where the player was, not at the start of
// the checkpoint, and a paid purchase is never offered again.
//
// They are replayed after the authored events on every start of the story, and dropped only when
// the position is moved back to or before their checkpoint (an episode started again from the
// list, a jump to a position): a replayed checkpoint offers its purchases again.
//
// One save key (save name + "_Story_PlayerEvents", through UserData), one line per event:
// "episode checkpoint name". A line that cannot be read is skipped and logged, never guessed.

#include <cstdint>
#include <string>
#include <vector>

namespace story {

class KeptEvents {
 public:
  struct Event {
    int32_t episode = 0;
    int32_t checkpoint = 0;
    std::string name;
  };

  static std::string Key(const std::string& saveName) { return saveName + "_Story_PlayerEvents"; }

  static std::vector<Event> Read(const std::string& saveName);
  // Keeps `name` as raised at (episode, checkpoint), unless an event of that name (trimmed,
  // lower-cased) is kept already. False when the save refused it.
  static bool Keep(const std::string& saveName, int32_t episode, int32_t checkpoint, const std::string& name);
  static bool IsKept(const std::string& saveName, const std::string& name);
  // Drops every event raised at (episode, checkpoint) or later.
  static bool DropFrom(const std::string& saveName, int32_t episode, int32_t checkpoint);

 private:
  static bool Write(const std::string& saveName, const std::vector<Event>& events);
};

}  // namespace story
