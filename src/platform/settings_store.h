#pragma once

// The save: a persistent key-value store of 32-bit integers, 32-bit floats and strings.
// Every write is committed on its own before it returns; reads come from memory.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class SettingsStore {
 public:
  enum class ValueType { Int, Float, String };
  struct Entry {
    std::string key;
    ValueType type;
    std::string text;  // the value in invariant decimal, or the string itself
  };

  // Opens (creating if absent) the store at `path`. On failure returns null and sets `error` to
  // one clear line; a file that is not a store, or was written by a newer version of the game,
  // is left untouched.
  static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& path, std::string* error);

  virtual ~SettingsStore() = default;

  virtual void SetInt(const std::string& key, int32_t value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;

  // A get returns `fallback` when the key is absent or holds another type.
  virtual int32_t GetInt(const std::string& key, int32_t fallback = 0) const = 0;
  virtual float GetFloat(const std::string& key, float fallback = 0.0f) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;

  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;

  // Every entry, sorted by key (for `kucheh prefs list` and for tests).
  virtual std::vector<Entry> List() const = 0;

  // Moves committed writes from the journal into the main file. The frame loop calls this
  // where a stall cannot be seen; it never loses a write.
  virtual void Checkpoint() = 0;
};

// The folder for the player's save and other per-user files (XDG data home + "/kucheh"),
// created when missing.
std::filesystem::path UserDataFolder();

// The default save file inside UserDataFolder().
std::filesystem::path DefaultSettingsPath();

}  // namespace platform
