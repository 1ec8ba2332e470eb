#pragma once

// What a won minigame gives the story, as its scene says: the story event raised unless it is
// already there, the next checkpoint reached (without loading it), a prize in coins, and then
// the story scene reloaded. The event, the checkpoint and the prize are one stored change (one
// transaction of the save), so a kill never keeps the prize without the win or the win without
// the prize; the reload comes after it is kept.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/json.h"
#include "story/event_sources.h"

namespace minigames {

struct WinRewards {
  std::string SuccesEvent;
  bool ReachCheckPoint = false;
  bool RefreshEnv = false;
  int32_t Prize = 0;
};

void GiveWin(const WinRewards& win);

// For the story's content check: a minigame's authored rewards as the events it raises.
std::vector<story::RaisedEvent> WinEvents(const platform::Json& component);

}  // namespace minigames
