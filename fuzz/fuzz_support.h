#pragma once

// Shared by the fuzz targets: a private folder for the files a target hands to the game, a
// quiet log (content errors are the expected outcome of nearly every input), and the input read
// as JSON for the targets that take content.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json.h"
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

// The input as JSON, or nothing when it is not JSON; the parser itself is fuzzed either way.
inline std::optional<platform::Json> JsonInput(const uint8_t* data, size_t size) {
  std::string error;
  return platform::Json::Parse(Text(data, size), &error);
}

}  // namespace fuzz

// The set-up of a target that needs nothing but the quiet log.
#define KUCHEH_FUZZ_QUIET_SETUP()                           \
  extern "C" int LLVMFuzzerInitialize(int*, char***) {      \
    fuzz::QuietLog();                                       \
    return 0;                                               \
  }
