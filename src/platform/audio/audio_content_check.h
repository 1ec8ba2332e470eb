#pragma once

// The content check of sound and video assets: every sound file under assets/audio must be
// readable, every data asset there must be a well-formed mixer, and every video clip under
// assets/video must be well formed with a sound that exists.

#include <cstddef>
#include <filesystem>
#include <string>

namespace platform {

// False with `error` naming the first broken file; `checked` counts the files looked at.
bool CheckAudioAndVideoAssets(const std::filesystem::path& assets, std::string* error, size_t* checked = nullptr);

}  // namespace platform
