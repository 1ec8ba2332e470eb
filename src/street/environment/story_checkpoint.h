#pragma once

// What the street needs to know about the current checkpoint of the story: which environment
// to show, whether the character starts at a position of its own, whether it may run, and the
// time of day the sky shows.
// The story data of the scene answers. A registered source answers instead (tests set up a
// checkpoint this way); with neither, or with a position the story does not have, the
// checkpoint is the plain default: the alley, no custom start, running allowed.

#include <cstdint>

#include "story/time_of_day.h"

namespace street {

struct CheckpointRules {
  int32_t EnvironmentIndex = 0;
  bool SpawnCustomPos = false;
  float CustomX = 0;
  bool CantRun = false;
  story::TimeOfDay Time = story::TimeOfDay::Day;
};

// Rules that stand in for the story data's while registered.
class CheckpointSource {
 public:
  virtual ~CheckpointSource() = default;
  virtual CheckpointRules CurrentRules() const = 0;
};

void RegisterCheckpointSource(const CheckpointSource* source);
// Clears the registration only when `source` is the one registered.
void UnregisterCheckpointSource(const CheckpointSource* source);

CheckpointRules CurrentCheckpointRules();

}  // namespace street
