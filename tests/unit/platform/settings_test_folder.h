/*
 * Reads and writes whole files as raw bytes, so tests can compare a store's file exactly or
 * replace it, and makes the shared TempFolder available under this namespace.
 */
#pragma once

// A fresh folder per test for settings files, removed afterwards.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

#include "../support/temp_folder.h"

namespace settings_test {

using TempFolder = testsupport::TempFolder;

// A file that cannot be opened gives an empty string, not an error.
inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace settings_test
