#pragma once

// The states a minigame shows scripts and reports while it runs (listed in src/app/script.h):
//   minigame.name     the minigame's type ("MG_Boxing", "MG_Cafenet", "Minigame_Dog")
//   minigame.state    "starting", "prompt", "pause", "won", "lost"
//   minigame.prompt   the name of the prompt lit now, null when none is
//   minigame.wins     prompts pressed in time (the runner: obstacles cleared)
//   minigame.losses   prompts missed (the runner: 1 once it ran into an obstacle)
// They are registered by the minigame's own component and go with it.

#include <functional>
#include <string>

#include "platform/component.h"
#include "platform/json.h"

namespace minigames {

struct MinigameStatus {
  std::string state;
  std::string prompt;  // empty: none lit
  int wins = 0;
  int losses = 0;
};

void RegisterMinigameStates(const platform::Component& owner, std::string name,
                            std::function<MinigameStatus()> status);
void UnregisterMinigameStates(const platform::Component& owner);

}  // namespace minigames
