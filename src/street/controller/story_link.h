#pragma once

// What the street controller reads from the story's progress: the current checkpoint (where
// the character starts, the task of the task board, the environment) and the news that the next
// checkpoint was reached; and the one way it raises a story event.

#include <functional>
#include <optional>
#include <string>

namespace platform {
class Component;
}

namespace street {

struct CheckpointView {
  bool SpawnCustomPos = false;
  float CustomX = 0;
  std::string InGameTask;  // display form
  int EnvironmentIndex = 0;
};

// Nothing while the story data is not loaded.
std::optional<CheckpointView> CurrentCheckpoint();
// Calls `f` each time a checkpoint is reached, for as long as `owner` lives.
void OnCheckpointReached(const platform::Component& owner, std::function<void()> f);
// Raises `name` unless it exists already; false (logged) when there is no event manager.
bool RaiseStoryEventOnce(const std::string& name);

}  // namespace street
