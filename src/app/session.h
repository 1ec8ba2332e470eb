#pragma once

// One run of the game: the save, the world, and the first scene.

#include <memory>
#include <string>

#include "app/game_options.h"
#include "platform/settings/settings_store.h"
#include "platform/world.h"
#include "server/kucheh_server.h"

namespace app {

struct Script;

// The scene a run starts in: the command line's, else the script's, else "" (the build's first).
std::string StartScene(const GameOptions& options, const Script* script);

class Session {
 public:
  // Opens the save and makes the world; null with `error` set when the save cannot be used.
  static std::unique_ptr<Session> Open(const GameOptions& options, std::string* error);

  platform::World& world() { return *world_; }
  platform::SettingsStore& settings() { return *settings_; }
  // The game's own server when this run started one; null otherwise.
  server::KuchehServer* server() { return server_.get(); }

  // Loads the start scene (the option, else the first scene of the build list).
  bool Boot(const std::string& startScene, std::string* error);

 private:
  bool StartServices(const GameOptions& options, const std::filesystem::path& savePath, std::string* error);

  // Declared first so it goes last: the world's requests are abandoned before the server stops.
  std::unique_ptr<server::KuchehServer> server_;
  std::unique_ptr<platform::SettingsStore> settings_;
  std::unique_ptr<platform::World> world_;
};

}  // namespace app
