#pragma once

// One run of the game: the save, the world, and the first scene.

#include <memory>
#include <string>

#include "app/game_options.h"
#include "platform/settings/settings_store.h"
#include "platform/world.h"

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

  // Loads the start scene (the option, else the first scene of the build list).
  bool Boot(const std::string& startScene, std::string* error);

 private:
  std::unique_ptr<platform::SettingsStore> settings_;
  std::unique_ptr<platform::World> world_;
};

}  // namespace app
