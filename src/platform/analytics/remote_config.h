#pragma once

// Remote configuration values by key, as text. They come from a JSON object in a local file
// (strings as they are, numbers in decimal, true/false), falling back to built-in defaults.
// A missing file means defaults only; a broken one is reported once and ignored.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace platform::analytics {

class RemoteConfig {
 public:
  using Values = std::map<std::string, std::string, std::less<>>;

  RemoteConfig() = default;
  explicit RemoteConfig(Values defaults) : defaults_(std::move(defaults)) {}

  // Replaces the file values with those in `file`. False with `error` set when the file
  // exists but cannot be used; the defaults stay in force either way.
  bool Load(const std::filesystem::path& file, std::string* error);

  std::optional<std::string> Get(const std::string& key) const;

 private:
  Values defaults_;
  Values loaded_;
};

}  // namespace platform::analytics
