#pragma once

// A game world against a kucheh-server of its own on 127.0.0.1: the server's content in a
// fresh data folder the test writes, its state and the world's save beside it. Frames run as
// the headless runner runs them: each waits for the requests in flight (at most their time
// limit), so the answers arrive in the frame after their request, as in a scripted run.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "online/server_system.h"
#include "online/server_time.h"
#include "platform/analytics/analytics_hub.h"
#include "platform/analytics/local_analytics.h"
#include "platform/object.h"
#include "platform/services/services.h"
#include "platform/settings/settings_store.h"
#include "platform/web/web_requests.h"
#include "platform/world.h"
#include "server/kucheh_server.h"

#include "../unit/support/postgres_database.h"
#include "../unit/support/refusing_store.h"
#include "../unit/support/temp_folder.h"

namespace servicetest {

inline constexpr double kFrame = 1.0 / 30;

class ServiceWorld : public ::testing::Test {
 protected:
  ServiceWorld() {
    std::filesystem::create_directories(folder / "data" / "titles");
    WriteTitle("KUCHEH", R"({"titleData": {"DiscountPrice": "1"}})");
    WriteRemoteConfig(R"({"CServer": "KUCHEH"})");
  }
  ~ServiceWorld() override {
    world.reset();
    disk.reset();
    store.reset();
    server.reset();
  }

  // Writes a file of the server's data folder and, once the server runs, imports the folder
  // as an operator does after an edit; the import's error, empty when it took the folder.
  std::string Write(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((folder / "data" / relative).parent_path());
    std::ofstream(folder / "data" / relative, std::ios::binary | std::ios::trunc) << text;
    std::string error;
    if (server && !server->ImportContent(&error) && error.empty()) error = "refused without a word";
    return error;
  }
  std::string WriteTitle(const std::string& id, const std::string& text) { return Write("titles/" + id + ".json", text); }
  std::string WriteRemoteConfig(const std::string& text) { return Write("remote_config.json", text); }

  // The test's server, its records in SQLite in the state folder, or in the test's PostgreSQL
  // database in the run against PostgreSQL (the same one each time it is started again).
  void StartServer() {
    server::KuchehServer::Options o;
    o.dataFolder = folder / "data";
    o.stateFolder = folder / "state";
    o.database = records.Address();
    o.now = [this] { return serverClock; };
    std::string error;
    server = server::KuchehServer::Start(o, &error);
    if (!server) throw std::runtime_error("the test server did not start: " + error);
  }

  // The world, its services at `base` (the test server's when empty); `offline` for none.
  void MakeWorld(std::string base = "", bool offline = false, std::map<std::string, std::string> overrides = {}) {
    std::string error;
    store = platform::SettingsStore::Open(folder / "save.db", &error);
    if (!store) throw std::runtime_error("cannot open the test save: " + error);
    platform::World::Options o;
    if (withAssets) o.assets = KUCHEH_ASSETS_DIR;
    disk = std::make_unique<testsupport::RefusingStore>(*store);
    o.settings = disk.get();
    world = std::make_unique<platform::World>(o);
    platform::services::ServiceAddresses addresses;
    addresses.offline = offline;
    addresses.base = base.empty() && server ? server->url() : base;
    addresses.overrides = std::move(overrides);
    platform::services::Services::Of(*world)->Configure(addresses);
    platform::analytics::LocalAnalytics::Options analytics;
    analytics.eventFile = folder / "events.jsonl";
    analytics.remoteConfigFile = folder / "remote_config.json";
    world->FindSystem<platform::analytics::AnalyticsHub>()->Install(
        std::make_unique<platform::analytics::LocalAnalytics>(std::move(analytics)));
  }

  // The connection as the core scene holds it, with its time service beside it.
  online::ServerSystem* AddServerSystem(const std::string& backUpTitleId = "BACKUP") {
    platform::Object* holder = world->CreateObject("ServerSystem");
    time = world->CreateObject("Time", holder)->AddComponent<online::ServerTime>();
    time->deviceClock = [this] { return deviceClock; };
    // Created here and connecting at once, as in the core scene.
    system = holder->AddComponent<online::ServerSystem>();
    system->MyServerTime = platform::ComponentRef<online::ServerTime>(time);
    system->BackUpTitleID = backUpTitleId;
    return system;
  }

  void Frame() {
    platform::web::WebRequests::Of(*world)->WaitUntilAnswered(std::chrono::seconds(20));
    world->RunFrame(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Frames until `done` holds, at most `seconds` of game time; whether it held.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 30); ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  bool Online() const { return system->CurrentState == online::ServerSystem::State::Online; }
  double GameTime() const { return world->clock().gameTime(); }

  testsupport::TempFolder folder{"kucheh-service"};
  testsupport::TestRecordsDatabase records;
  bool withAssets = false;  // the game's content, for tests that place its templates
  int64_t serverClock = 1766540000000;  // 2025-12-24 01:33:20 UTC
  std::chrono::system_clock::time_point deviceClock = std::chrono::system_clock::time_point(std::chrono::milliseconds(1766540000000));
  std::unique_ptr<server::KuchehServer> server;
  std::unique_ptr<platform::SettingsStore> store;
  // The save as the game sees it: `disk->full` refuses every write from then on.
  std::unique_ptr<testsupport::RefusingStore> disk;
  std::unique_ptr<platform::World> world;
  online::ServerSystem* system = nullptr;
  online::ServerTime* time = nullptr;
};

}  // namespace servicetest
