#pragma once

// What the street needs to know about the current checkpoint of the story: which environment
// to show, whether the character starts at a position of its own, and whether it may run.
// The story's progress store answers; without one (a street scene on its own, in tests and
// previews) every checkpoint is the plain default: the alley, no custom start, running allowed.

#include <cstdint>

namespace street {

struct CheckpointRules {
  int32_t EnvironmentIndex = 0;
  bool SpawnCustomPos = false;
  float CustomX = 0;
  bool CantRun = false;
};

// Where the rules come from; the story's progress store registers one while it exists.
class CheckpointSource {
 public:
  virtual ~CheckpointSource() = default;
  virtual CheckpointRules CurrentRules() const = 0;
};

void RegisterCheckpointSource(const CheckpointSource* source);
// Clears the registration only when `source` is the one registered.
void UnregisterCheckpointSource(const CheckpointSource* source);

CheckpointRules CurrentCheckpoint();

}  // namespace street
