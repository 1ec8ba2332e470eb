#pragma once

// The level components that move the tutorial on name its steps by index (the counter says
// "continue at step 3" when the worker picks the first package up). Each of them lists the
// indices it may name, so `kucheh validate` can check them against the level's table of steps
// (TutManager::texts) before anyone plays the level.

#include <cstdint>
#include <vector>

namespace tutorial {

class TutorialStepUser {
 public:
  virtual ~TutorialStepUser() = default;
  // Every step index this component may continue the tutorial at, as authored now.
  virtual std::vector<int32_t> TutorialSteps() const = 0;
};

}  // namespace tutorial
