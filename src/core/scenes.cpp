#include "core/scenes.h"

#include "core/black_page.h"
#include "core/core.h"
#include "platform/log.h"
#include "platform/world.h"

namespace core {

SceneEnum Scenes::_currentScene = SceneEnum::Core;
SceneEnum Scenes::_lastScene = SceneEnum::Core;
std::string Scenes::CatchScene;
SceneEnum Scenes::CatchSceneEnum = SceneEnum::Menu;
Multicast<SceneEnum> Scenes::OnLoadSceneEvent;
Multicast<SceneEnum> Scenes::OnSceneStarted;

namespace {

void RequestLoad(const std::string& name, platform::LoadMode mode) {
  platform::World* world = platform::World::Current();
  if (!world) {
    platform::Log("Scenes: no world to load \"" + name + "\" into");
    return;
  }
  // A refused name is logged by the world; the current scene stays.
  world->LoadScene(name, mode);
}

}  // namespace

std::string Scenes::GetSceneName(SceneEnum scene) {
  const auto index = static_cast<int32_t>(scene);
  if (index < 0 || index >= kSceneCount) return "";
  return platform::EnumNames<SceneEnum>::Get()[static_cast<size_t>(index)];
}

void Scenes::SetCatchScene(SceneEnum scene) {
  CatchScene = GetSceneName(scene);
  CatchSceneEnum = scene;
}

void Scenes::LoadStartScene() { Load(CatchSceneEnum, true); }

void Scenes::Load(SceneEnum scene, bool withBlackPage) {
  const std::string name = GetSceneName(scene);
  BlackPage* page = withBlackPage && Core::Instance() ? Core::Instance()->BlackPageRefrence.Get() : nullptr;
  if (withBlackPage && Core::Instance() && !page) {
    platform::Log("Scenes: the core has no black page; loading \"" + name + "\" without it");
  }
  if (!page) {
    RequestLoad(name, platform::LoadMode::Replace);
    return;
  }
  page->Show([name] { RequestLoad(name, platform::LoadMode::Replace); }, false);
}

void Scenes::SceneLoaded(SceneEnum scene) {
  _lastScene = _currentScene;
  _currentScene = scene;
  OnSceneStarted.Raise(scene);
}

void Scenes::RaiseLoaded() {
  if (OnLoadSceneEvent.HasSubscribers()) OnLoadSceneEvent.Raise(_currentScene);
}

void Scenes::HideBlackPage() {
  BlackPage* page = Core::Instance() ? Core::Instance()->BlackPageRefrence.Get() : nullptr;
  if (page && page->IsBlack()) {
    page->Hide([] { RaiseLoaded(); });
    return;
  }
  RaiseLoaded();
}

void Scenes::LoadAdditive(const std::string& name) { RequestLoad(name, platform::LoadMode::Additive); }

void Scenes::LoadScene(const std::string& name) { RequestLoad(name, platform::LoadMode::Replace); }

void Scenes::Reset() {
  _currentScene = SceneEnum::Core;
  _lastScene = SceneEnum::Core;
  CatchScene.clear();
  CatchSceneEnum = SceneEnum::Menu;
  OnLoadSceneEvent = Multicast<SceneEnum>();
  OnSceneStarted = Multicast<SceneEnum>();
}

}  // namespace core
