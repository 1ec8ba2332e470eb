#pragma once

// A small file of random bytes that belongs to one installation of the game: made once, from
// the system's random source, the first time it is asked for, and read back ever after. Only
// the player's account can read it (mode 0600). It is never part of the save itself, so a save
// copied elsewhere does not carry it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct Secret {
  std::vector<uint8_t> bytes;
  bool madeNow = false;  // the file did not exist (or held no secret) and was made by this call
};

// Reads the secret of `size` bytes kept in `file` (as hexadecimal text), making the file when it
// is missing. A file that does not hold exactly such a secret is replaced by a new one, as if it
// had been missing. Two processes making it at once agree on one secret: the second finds the
// first one's file and reads it. Nothing, with `error` set, when the folder cannot be read or
// written.
std::optional<Secret> LoadOrMakeSecret(const std::filesystem::path& file, size_t size, std::string* error);

}  // namespace platform
