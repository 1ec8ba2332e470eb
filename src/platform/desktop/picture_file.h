#pragma once

// Writing a picture to a file the player named: an existing file is replaced only when it is a
// PNG picture itself (so a save or a document given by mistake is never lost), and the new
// picture is written beside it under a temporary name and renamed over it, so the file is
// always either the old picture or the whole new one.

#include <filesystem>
#include <functional>
#include <string>

namespace platform {

// False with `error` set when `file` exists and is not a PNG picture (or is a folder).
bool MayWritePicture(const std::filesystem::path& file, std::string* error);

// Checks `file`, has `write` fill a temporary file beside it, then renames that over `file`.
// `write` returns false with `error` set when it fails; the temporary file is removed then.
bool WritePictureFile(const std::filesystem::path& file,
                      const std::function<bool(const std::filesystem::path& temporary, std::string* error)>& write,
                      std::string* error);

}  // namespace platform
