/*
 * Load swaps the running scene for the one named in Scene; an empty name is logged and changes
 * nothing.
 */
#include "beats/story_scene_door.h"

#include "core/scenes.h"
#include "platform/log.h"
#include "platform/object.h"

namespace beats {

KUCHEH_COMPONENT(Story_SceneDoor);

void Story_SceneDoor::Describe(platform::TypeBuilder<Story_SceneDoor>& t) {
  t.Field("Scene", &Story_SceneDoor::Scene);
  t.Operation("Load", &Story_SceneDoor::Load);
}

void Story_SceneDoor::Load() {
  if (Scene.empty()) {
    platform::Log("content error: Story_SceneDoor " + object().name() + " names no scene");
    return;
  }
  // The lambda carries its own copy of the name, so it does not need this door to survive.
  core::Scenes::BehindBlackPage([scene = Scene] { return core::Scenes::ReplaceAndAwaitStart(scene); });
}

}  // namespace beats
