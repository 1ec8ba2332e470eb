/*
 * Validates service addresses and builds a run's set of them from one base address and an optional
 * JSON file of per-service overrides. IsServicesUrl judges the base and each override by the same
 * rules. The first problem found ends the build with an empty result, so a partly read set is
 * never returned.
 */
#include "online/services_address.h"

#include <system_error>

#include "platform/resources.h"

namespace online {

namespace {
// Every service the game reaches (platform/services/services.h), as services.json names them.
const char* const kServiceNames[] = {"backend", "time", "config", "analytics", "promote", "gifts"};

std::string ServiceList() {
  std::string list;
  for (const char* service : kServiceNames) list += (list.empty() ? "" : ", ") + std::string(service);
  return list;
}
}  // namespace

bool IsServicesUrl(const std::string& url, std::string* error) {
  const bool http = url.rfind("http://", 0) == 0;
  const bool https = url.rfind("https://", 0) == 0;
  const size_t hostStart = http ? 7 : 8;
  if ((!http && !https) || url.size() <= hostStart || url[hostStart] == '/') {
    *error = "a services address is http:// or https:// and a host, not \"" + url + "\"";
    return false;
  }
  for (char c : url) {
    // Without the cast, bytes above 127 would be negative where char is signed and would be
    // refused as control characters.
    if (static_cast<unsigned char>(c) <= ' ') {
      *error = "a services address has no spaces or control characters: \"" + url + "\"";
      return false;
    }
  }
  return true;
}

std::optional<platform::services::ServiceAddresses> ServicesAddress(const std::string& base,
                                                                    const std::filesystem::path& overridesFile,
                                                                    std::string* error) {
  if (!IsServicesUrl(base, error)) return std::nullopt;
  platform::services::ServiceAddresses addresses;
  addresses.offline = false;
  addresses.base = base;
  while (addresses.base.back() == '/') addresses.base.pop_back();
  std::error_code ec;
  // This overload returns false on a filesystem error instead of throwing.
  if (overridesFile.empty() || !std::filesystem::exists(overridesFile, ec)) return addresses;
  auto json = platform::Resources::ReadJsonFile(overridesFile, error);
  if (!json) return std::nullopt;
  if (!json->IsObject()) {
    *error = overridesFile.string() + ": expected an object of service addresses";
    return std::nullopt;
  }
  for (const auto& [name, value] : json->AsObject()) {
    bool known = false;
    for (const char* service : kServiceNames) known = known || name == service;
    if (!known) {
      *error = overridesFile.string() + ": \"" + name + "\" is not a service (" + ServiceList() + ")";
      return std::nullopt;
    }
    std::string why;
    if (!value.IsString() || !IsServicesUrl(value.AsString(), &why)) {
      *error = overridesFile.string() + ": \"" + name + "\": " + (value.IsString() ? why : "expected an address");
      return std::nullopt;
    }
    addresses.overrides[name] = value.AsString();
  }
  return addresses;
}

}  // namespace online
