#pragma once

// How the save's messages name a file: its path in double quotes.

#include <filesystem>
#include <string>

namespace platform {

inline std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

}  // namespace platform
