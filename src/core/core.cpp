/*
 * Publishes scene names as probes when created; at its start it makes its object outlast loads,
 * sets the frame pacing and loads the start scene.
 */
#include "core/core.h"

#include "core/scenes.h"
#include "platform/world.h"

namespace core {

KUCHEH_COMPONENT(Core);


void Core::OnCreated() {
  Claim();
  // What scripts and reports see of the scene flow.
  Probe("scenes.current", [] { return platform::Json(Scenes::GetSceneName(Scenes::CurrentScene())); });
  Probe("scenes.last", [] { return platform::Json(Scenes::GetSceneName(Scenes::LastScene())); });
  platform::World* w = &world();
  Probe("scenes.loadHistory", [w] {
    platform::Json names = platform::Json::MakeArray();
    for (const auto& load : w->loadHistory()) names.Push(platform::Json(load.name));
    return names;
  });
}

void Core::Start() {
  // Must precede the load below, which would otherwise take this object away with its scene.
  world().KeepAcrossLoads(&object());
  world().clock().SetVsyncCount(0);
  world().clock().SetTargetFrameRate(kFrameRate);
  Scenes::LoadStartScene();
}

}  // namespace core
