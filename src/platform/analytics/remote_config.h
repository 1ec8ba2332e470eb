#pragma once

// Remote configuration values by key, as text. They come from the configuration service and are
// kept in a local file, the cache of the last configuration received (a JSON object: strings
// as they are, numbers in decimal, true/false), which stands in until the service answers;
// built-in defaults fill what neither has. A missing file means defaults only; a broken one is
// reported once and ignored.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/json.h"

namespace platform::analytics {

class RemoteConfig {
 public:
  using Values = std::map<std::string, std::string, std::less<>>;

  RemoteConfig() = default;
  explicit RemoteConfig(Values defaults) : defaults_(std::move(defaults)) {}

  // Replaces the file values with those in `file`. False with `error` set when the file
  // exists but cannot be used; the defaults stay in force either way.
  bool Load(const std::filesystem::path& file, std::string* error);

  // The values of a configuration object; nothing with `error` when it is not one.
  static std::optional<Values> Read(const Json& json, const std::string& what, std::string* error);
  // Takes the values the service sent, in place of the file's.
  void Replace(Values values) { loaded_ = std::move(values); }
  // Writes the values in force (not the defaults) to `file`, through a temporary file renamed
  // over it, so a cut-off write never leaves half a cache.
  bool Save(const std::filesystem::path& file, std::string* error) const;

  std::optional<std::string> Get(const std::string& key) const;

 private:
  Values defaults_;
  Values loaded_;
};

}  // namespace platform::analytics
