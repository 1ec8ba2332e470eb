#pragma once

// The story street as the benchmarks build it: its templates placed in a fresh world, at 30
// frames a second, showing the alley.

#include <memory>

#include "platform/object.h"
#include "platform/world.h"
#include "street/environment/story_env_manager.h"

namespace benchstreet {

constexpr double kFrame = 1.0 / 30;
constexpr const char* kStreetParts[] = {"Story_Environments", "Story_Character", "Story_Camera"};

inline std::unique_ptr<platform::World> BuildStreet() {
  auto world = std::make_unique<platform::World>();
  for (const char* part : kStreetParts) world->Instantiate(part);
  world->RunFrame(kFrame);
  street::Story_EnvManager::Instance()->SetEnv(0);  // as the story controller does at the start
  return world;
}

}  // namespace benchstreet
