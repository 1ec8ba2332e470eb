#include "app/session.h"

#include <chrono>

namespace app {

std::unique_ptr<Session> Session::Open(const GameOptions& options, std::string* error) {
  auto session = std::make_unique<Session>();
  const auto path = options.settings ? *options.settings : platform::DefaultSettingsPath();
  session->settings_ = platform::SettingsStore::Open(path, error);
  if (!session->settings_) return nullptr;
  platform::World::Options worldOptions;
  worldOptions.assets = options.assets;
  worldOptions.settings = session->settings_.get();
  worldOptions.seed = options.seed ? *options.seed
                                   : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  session->world_ = std::make_unique<platform::World>(worldOptions);
  return session;
}

bool Session::Boot(const std::string& startScene, std::string* error) {
  std::string scene = startScene;
  if (scene.empty()) {
    const auto& list = world_->buildList();
    if (list.empty()) {
      *error = "the build list (assets/scenes/build.json) names no scene to start with";
      return false;
    }
    scene = list.front();
  }
  return world_->LoadSceneNow(scene, platform::LoadMode::Replace, error);
}

}  // namespace app
