#include "core/scenes.h"

#include "core/black_page.h"
#include "core/core.h"
#include "platform/log.h"
#include "platform/world.h"

namespace core {

SceneEnum Scenes::_currentScene = SceneEnum::Core;
SceneEnum Scenes::_lastScene = SceneEnum::Core;
std::string Scenes::CatchScene;
// Menu stands until SetCatchScene names another scene, so LoadStartScene opens the menu when no
// scene asked to be returned to.
SceneEnum Scenes::CatchSceneEnum = SceneEnum::Menu;
platform::Signal<SceneEnum> Scenes::OnLoadSceneEvent;
platform::Signal<SceneEnum> Scenes::OnSceneStarted;
Scenes::Arrival Scenes::_arrival = Scenes::Arrival::None;
platform::RoutineHandle Scenes::_transition;

namespace {

// Three seconds at the game's frame rate.
constexpr int kMostFramesPreparing = 90;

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
  if (!withBlackPage || !Core::Instance()) {
    RequestLoad(name, platform::LoadMode::Replace);
    return;
  }
  // The name is captured by value because this step runs only once the page is up, after Load has
  // returned.
  BehindBlackPage([name] { return ReplaceAndAwaitStart(name); });
}

platform::RoutineHandle Scenes::BehindBlackPage(std::function<platform::Routine()> behind) {
  BlackPage* page = Core::Instance() ? Core::Instance()->BlackPageRefrence.Get() : nullptr;
  if (!page) {
    if (Core::Instance()) platform::Log("Scenes: the core has no black page; the change happens in sight");
    platform::World* world = platform::World::Current();
    if (!world) return {};
    return world->scheduler().Start(behind());
  }
  // One change at a time: the page is already on its way up for the one before.
  _transition.Cancel();
  // Puts the new change at its first stage, whatever the cancelled one had reached. While
  // Covering, SceneLoaded does not count as an arrival and HideBlackPage leaves the page alone, so
  // a late report from the earlier scene cannot end this change.
  _arrival = Arrival::Covering;
  _transition = page->StartRoutine(Transition(*page, std::move(behind)));
  return _transition;
}

platform::Routine Scenes::Transition(BlackPage& page, std::function<platform::Routine()> behind) {
  co_await platform::WaitCallback<void>([&page](std::function<void()> up) { page.Show(std::move(up), false); });
  co_await behind();
  // What the new scene shows is made behind the page (the window's pictures, off the game
  // thread); the page waits for it, for a few seconds at most.
  int framesWaited = 0;
  co_await platform::WaitUntil([&framesWaited] {
    const platform::World* world = platform::World::Current();
    return !world || !world->Preparing() || ++framesWaited > kMostFramesPreparing;
  });
  _arrival = Arrival::GoingDown;
  // The scene has appeared the moment the page is gone, not a frame later.
  co_await platform::WaitCallback<void>([&page](std::function<void()> down) {
    page.Hide([down] {
      _arrival = Arrival::None;
      RaiseLoaded();
      down();
    });
  });
}

platform::Routine Scenes::ReplaceAndAwaitStart(std::string name) {
  // Set before the request, so that the controller's report finds Loading however soon the new
  // scene starts.
  _arrival = Arrival::Loading;
  RequestLoad(name, platform::LoadMode::Replace);
  co_await platform::WaitUntil([] { return _arrival == Arrival::PageDownAsked; });
}

void Scenes::SceneLoaded(SceneEnum scene) {
  if (_arrival == Arrival::Loading) _arrival = Arrival::Started;
  // The order matters: the old current scene must be kept before it is overwritten. Going from
  // Menu to Market leaves Menu as the last scene; loading Market again then makes both Market.
  _lastScene = _currentScene;
  _currentScene = scene;
  OnSceneStarted.Raise(scene);
}

void Scenes::RaiseLoaded() {
  if (OnLoadSceneEvent.HasConnections()) OnLoadSceneEvent.Raise(_currentScene);
}

void Scenes::HideBlackPage() {
  // During a change the page goes down once the new scene has started; until then it stays up,
  // whoever asks.
  if (_arrival == Arrival::Started) _arrival = Arrival::PageDownAsked;
  // A request recorded just above returns here too, because Transition does the hiding. With no
  // change running, a black page is hidden and the event follows its fade; otherwise the event is
  // raised at once.
  if (_arrival != Arrival::None) return;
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
  OnLoadSceneEvent.DisconnectAll();
  OnSceneStarted.DisconnectAll();
  _transition.Cancel();
  _transition = {};
  _arrival = Arrival::None;
}

}  // namespace core
