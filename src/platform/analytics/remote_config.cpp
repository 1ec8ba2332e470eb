#include "platform/analytics/remote_config.h"

#include <system_error>

#include "platform/json.h"
#include "platform/resources.h"

namespace platform::analytics {

bool RemoteConfig::Load(const std::filesystem::path& file, std::string* error) {
  loaded_.clear();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return true;
  auto json = Resources::ReadJsonFile(file, error);
  if (!json) return false;
  if (!json->IsObject()) {
    if (error) *error = file.string() + ": expected an object of configuration values, found " + Json::KindName(json->kind());
    return false;
  }
  Values values;
  for (const auto& [key, value] : json->AsObject()) {
    if (value.IsString()) {
      values[key] = value.AsString();
    } else if (value.IsNumber() || value.IsBool()) {
      values[key] = value.Dump();
    } else {
      if (error) *error = file.string() + ": \"" + key + "\" must be text, a number or true/false, found " + Json::KindName(value.kind());
      return false;
    }
  }
  loaded_ = std::move(values);
  return true;
}

std::optional<std::string> RemoteConfig::Get(const std::string& key) const {
  if (auto it = loaded_.find(key); it != loaded_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return std::nullopt;
}

}  // namespace platform::analytics
