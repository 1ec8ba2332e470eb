#include "app/session.h"

#include <chrono>

#include "app/script.h"
#include "platform/analytics/analytics_hub.h"
#include "platform/analytics/local_analytics.h"
#include "online/services_address.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "story/checkpoint_data.h"
#include "platform/services/service_paths.h"
#include "platform/services/services.h"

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
  if (!session->StartServices(options, path, error)) return nullptr;
  return session;
}

bool Session::StartServices(const GameOptions& options, const std::filesystem::path& savePath, std::string* error) {
  auto* services = platform::services::Services::Of(*world_);
  const auto serverData = options.assets / "server";
  std::string base = options.services;
  if (!options.offline && base.empty()) {
    // The game's own server, its state in a folder beside the save: every save (each test's
    // among them) has an account and collected events of its own.
    server::KuchehServer::Options serverOptions;
    serverOptions.dataFolder = serverData;
    // The build's own content, whatever an earlier build left in the records.
    serverOptions.importContent = server::ImportWhen::Always;
    const auto folder = savePath.has_parent_path() ? savePath.parent_path() : std::filesystem::path(".");
    serverOptions.stateFolder = folder / (savePath.stem().string() + ".server");
    std::string why;
    server_ = server::KuchehServer::Start(serverOptions, &why);
    if (server_) {
      base = server_->url();
    } else {
      platform::Log("services: the game's own server did not start (" + why + "); playing offline");
    }
  }
  platform::services::ServiceAddresses addresses;  // offline unless a base is found
  if (!base.empty()) {
    auto found = online::ServicesAddress(base, serverData / "services.json", error);
    if (!found) return false;
    addresses = std::move(*found);
  }
  if (services) services->Configure(addresses);

  auto analytics = platform::analytics::LocalAnalytics::DefaultOptions();
  // A save kept somewhere else (tests, support) keeps its analytics log and configuration cache
  // beside it, so such runs never write into the player's own data folder.
  if (options.settings) {
    const auto folder = options.settings->has_parent_path() ? options.settings->parent_path() : ".";
    analytics.eventFile = folder / (options.settings->stem().string() + ".analytics.jsonl");
    analytics.remoteConfigFile = folder / "remote_config.json";
  }
  if (services && !services->offline()) analytics.collectorAddress = services->Url("analytics", platform::services::kAnalyticsPath);
  if (auto* hub = world_->FindSystem<platform::analytics::AnalyticsHub>()) {
    hub->Install(std::make_unique<platform::analytics::LocalAnalytics>(std::move(analytics)));
  }
  return true;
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
