/*
 * Reads, answers and writes configuration texts held in two maps, one loaded and one of defaults.
 * Load and Replace both fill the loaded map, so whichever ran last wins outright; nothing is
 * merged. Get looks there first and falls back to the defaults, and Save writes the loaded map
 * alone.
 */
#include "platform/analytics/remote_config.h"

#include <fstream>
#include <system_error>

#include "platform/json.h"
#include "platform/json_texts.h"
#include "platform/resources.h"

namespace platform::analytics {

bool RemoteConfig::Load(const std::filesystem::path& file, std::string* error) {
  // Cleared before anything can fail, so a missing or broken file leaves only the defaults.
  loaded_.clear();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return true;
  auto json = Resources::ReadJsonFile(file, error);
  if (!json) return false;
  // Read writes through its `error` unconditionally, so it gets a local, while Load's own may be
  // null below.
  std::string why;
  auto values = Read(*json, file.string(), &why);
  if (!values) {
    if (error) *error = why;
    return false;
  }
  loaded_ = std::move(*values);
  return true;
}

std::optional<RemoteConfig::Values> RemoteConfig::Read(const Json& json, const std::string& what, std::string* error) {
  JsonTextsFault fault;
  auto values = ReadJsonTexts<Values>(json, &fault);
  if (!values) {
    const std::string found = Json::KindName(fault.found);
    *error = fault.key.empty() ? what + ": expected an object of configuration values, found " + found
                               : what + ": \"" + fault.key + "\" must be text, a number or true/false, found " + found;
  }
  return values;
}

bool RemoteConfig::Save(const std::filesystem::path& file, std::string* error) const {
  Json out = Json::MakeObject();
  for (const auto& [key, value] : loaded_) out.Set(key, value);
  const auto temporary = file.string() + ".new";
  {
    // The inner block closes the stream before the rename.
    std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
    stream << out.Dump(2) << "\n";
    stream.flush();
    if (!stream) {
      *error = "cannot write " + temporary;
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    *error = "cannot replace " + file.string() + ": " + ec.message();
    // Reuses `ec`, so the message above is built first.
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

std::optional<std::string> RemoteConfig::Get(const std::string& key) const {
  if (auto it = loaded_.find(key); it != loaded_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return std::nullopt;
}

}  // namespace platform::analytics
