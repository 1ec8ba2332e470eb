#pragma once

// Where the game finds its online services for a run. One base address serves them all: the
// game's own kucheh-server started in its process (the default), or a deployment named on the
// command line (`--services URL`); `--offline` gives none. A deployment that puts one service
// elsewhere says so in `services.json` of the server's data folder (assets/server):
//   {"time": "https://time.example.org"}
// service names as in platform/services/services.h.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/services/services.h"

namespace online {

// True when `url` is an http:// or https:// address with a host; otherwise `error` says why.
bool IsServicesUrl(const std::string& url, std::string* error);

// The addresses for `base` with the overrides of `overridesFile` (absent: none). Nothing, with
// `error`, when the file or an address in it is unusable.
std::optional<platform::services::ServiceAddresses> ServicesAddress(const std::string& base,
                                                                    const std::filesystem::path& overridesFile,
                                                                    std::string* error);

}  // namespace online
