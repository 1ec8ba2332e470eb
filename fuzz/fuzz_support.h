#pragma once

// Shared by the fuzz targets: a private folder for the files a target hands to the game, and
// a quiet log (content errors are the expected outcome of nearly every input).

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/log.h"

namespace fuzz {

// Made once per process, removed at exit; under /dev/shm when there is one, since some
// targets write and sync a file for every input.
inline const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "kucheh-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) ::abort();
    static const std::string removed = pattern;
    ::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(removed, ignored);
    });
    return std::filesystem::path(pattern);
  }();
  return folder;
}

inline void WriteFile(const std::filesystem::path& file, const uint8_t* data, size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

inline void QuietLog() {
  platform::SetLogSink([](std::string_view) {});
}

}  // namespace fuzz
