#pragma once

// The options of `kucheh` when it plays (in the window or headless).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct GameOptions {
  bool headless = false;
  std::filesystem::path script;
  bool report = false;
  std::optional<std::filesystem::path> settings;
  std::optional<uint64_t> seed;
  std::string startScene;  // empty: the first scene of the build list
  std::optional<std::filesystem::path> screenshot;
  std::filesystem::path assets;
  // The window's size in points at the start (`--window 1600x900`); the default when absent.
  std::optional<std::pair<int, int>> windowSize;
  // Development: checkpoint lists marked Recording write what they record back into their files.
  bool recordCheckpoints = false;
  // The online services: the game's own server in its process (neither set), a deployment
  // (`--services URL`) or none (`--offline`).
  std::string services;
  bool offline = false;
};

// Parses the arguments; on failure returns nothing and sets `error` to one line.
std::optional<GameOptions> ParseGameOptions(const std::vector<std::string>& args, std::string* error);

}  // namespace app
