#include "app/session.h"

#include <chrono>

#include "app/script.h"
#include "platform/analytics/analytics_hub.h"
#include "platform/analytics/local_analytics.h"
#include "platform/resources.h"
#include "story/checkpoint_data.h"

namespace app {

std::string StartScene(const GameOptions& options, const Script* script) {
  if (!options.startScene.empty()) return options.startScene;
  return script ? script->startScene : "";
}

std::unique_ptr<Session> Session::Open(const GameOptions& options, std::string* error) {
  auto session = std::make_unique<Session>();
  story::SetRecordingWritesBack(options.recordCheckpoints);
  const auto path = options.settings ? *options.settings : platform::DefaultSettingsPath();
  session->settings_ = platform::SettingsStore::Open(path, error);
  if (!session->settings_) return nullptr;
  platform::World::Options worldOptions;
  worldOptions.assets = options.assets;
  worldOptions.settings = session->settings_.get();
  worldOptions.seed = options.seed ? *options.seed
                                   : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  session->world_ = std::make_unique<platform::World>(worldOptions);
  // A save kept somewhere else (tests, support) keeps its analytics log beside it, so such runs
  // never write into the player's own data folder.
  if (options.settings) {
    if (auto* hub = session->world_->FindSystem<platform::analytics::AnalyticsHub>()) {
      auto analytics = platform::analytics::LocalAnalytics::DefaultOptions();
      const auto folder = options.settings->has_parent_path() ? options.settings->parent_path() : ".";
      analytics.eventFile = folder / (options.settings->stem().string() + ".analytics.jsonl");
      analytics.remoteConfigFile = folder / "remote_config.json";
      hub->Install(std::make_unique<platform::analytics::LocalAnalytics>(std::move(analytics)));
    }
  }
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
    // The build order is the scene list's; the scene a run opens on may be named apart from it.
    auto build = platform::Resources::ReadJsonFile(world_->resources().root() / "scenes" / "build.json", nullptr);
    if (const platform::Json* first = build ? build->Find("firstScene") : nullptr; first && first->IsString() &&
                                                                                   !first->AsString().empty()) {
      scene = first->AsString();
    }
  }
  return world_->LoadSceneNow(scene, platform::LoadMode::Replace, error);
}

}  // namespace app
