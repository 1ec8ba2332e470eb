#pragma once

#include "platform/json.h"

namespace platform {
class World;
}

namespace app {

// The one-line summary of a run: "scene", "scenes", "loads", "frames", "time", and every state
// the game subsystems registered, under their own names.
platform::Json BuildReport(platform::World& world);

}  // namespace app
