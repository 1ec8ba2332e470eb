/*
 * Publishes a minigame's progress as named states in the world's registry, with the component as
 * their owner. The name is fixed at registration, while the other states call `status` again on
 * each read, so nothing has to be pushed when the game moves on.
 */
#include "minigames/minigame_report.h"

#include <array>

#include "platform/world.h"

namespace minigames {

namespace {

// Unregistering goes by this list: a state added to RegisterMinigameStates needs its name here
// too, or it is left registered.
constexpr std::array<const char*, 5> kStates{"minigame.name", "minigame.state", "minigame.prompt", "minigame.wins",
                                             "minigame.losses"};

}  // namespace

void RegisterMinigameStates(const platform::Component& owner, std::string name,
                            std::function<MinigameStatus()> status) {
  platform::StateRegistry& states = owner.world().states();
  states.Register("minigame.name", [name] { return platform::Json(name); }, &owner);
  states.Register("minigame.state", [status] { return platform::Json(status().state); }, &owner);
  states.Register("minigame.prompt", [status] {
    const std::string prompt = status().prompt;
    return prompt.empty() ? platform::Json() : platform::Json(prompt);
  }, &owner);
  states.Register("minigame.wins", [status] { return platform::Json(status().wins); }, &owner);
  states.Register("minigame.losses", [status] { return platform::Json(status().losses); }, &owner);
}

void UnregisterMinigameStates(const platform::Component& owner) {
  for (const char* state : kStates) owner.world().states().Unregister(state, &owner);
}

}  // namespace minigames
