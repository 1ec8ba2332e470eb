#include "core/core.h"

#include "core/scenes.h"
#include "platform/world.h"

namespace core {

KUCHEH_COMPONENT(Core);

Core* Core::_refrence = nullptr;

namespace {
constexpr const char* kStateNames[] = {"scenes.current", "scenes.last", "scenes.loadHistory"};
}

void Core::OnCreated() {
  _refrence = this;
  // What scripts and reports see of the scene flow.
  auto& states = world().states();
  states.Register(kStateNames[0], [] { return platform::Json(Scenes::GetSceneName(Scenes::CurrentScene())); });
  states.Register(kStateNames[1], [] { return platform::Json(Scenes::GetSceneName(Scenes::LastScene())); });
  platform::World* w = &world();
  states.Register(kStateNames[2], [w] {
    platform::Json names = platform::Json::MakeArray();
    for (const auto& load : w->loadHistory()) names.Push(platform::Json(load.name));
    return names;
  });
}

void Core::OnDestroyed() {
  // Only the end of the run (or of a test's world) destroys the core.
  if (_refrence != this) return;
  _refrence = nullptr;
  for (const char* name : kStateNames) world().states().Unregister(name);
}

void Core::Start() {
  world().KeepAcrossLoads(&object());
  world().clock().SetVsyncCount(0);
  world().clock().SetTargetFrameRate(kFrameRate);
  Scenes::LoadStartScene();
}

}  // namespace core
