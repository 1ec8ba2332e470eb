#pragma once

// Conditions of test scripts (see script.h for their form), evaluated against the live world.

#include <string>
#include <utility>
#include <vector>

#include "platform/json.h"

namespace platform {
class World;
}

namespace app {

struct ConditionResult {
  bool holds = false;
  std::string why;  // what did not hold, when it did not
};

ConditionResult Evaluate(platform::World& world, const platform::Json& condition);

// Every piece of state that `conditions` refer to, with its current value, e.g.
// ("scene", "Menu"), ("active Canvas/Trophy", false), ("coins", 120).
std::vector<std::pair<std::string, platform::Json>> ReferencedState(platform::World& world,
                                                                    const std::vector<platform::Json>& conditions);

}  // namespace app
