/*
 * Turns asset paths into clip records and remembers both outcomes, so a repeated path is answered
 * from one of two maps without touching the disk. The library owns the clips and hands out raw
 * pointers, which survive map growth because each clip has its own allocation. Names registered
 * through AddFile land in the same map that Get searches first.
 */
#include "platform/audio/audio_clip.h"

#include "platform/log.h"
#include "platform/resources.h"

namespace platform {

const AudioClip* AudioClipLibrary::Get(std::string_view assetPath, std::string* error) {
  if (auto it = clips_.find(assetPath); it != clips_.end()) return it->second.get();
  // A failure sticks: a file that appears later goes unnoticed unless AddFile registers that name.
  if (auto it = failures_.find(assetPath); it != failures_.end()) {
    if (error) *error = it->second;
    return nullptr;
  }

  std::string why;
  std::optional<std::filesystem::path> file;
  if (assetPath.empty()) {
    why = "no clip given";
  } else if (!IsSafeRelativePath(assetPath)) {
    why = "clip path \"" + std::string(assetPath) + "\" leaves the assets folder";
  } else if (std::filesystem::path(assetPath).has_extension()) {
    file = resources_.Resolve(assetPath);
  } else {
    // "audio/Click" tries "audio/Click.wav", then "audio/Click.ogg"; the first that exists wins,
    // even if reading it then fails.
    for (const char* ext : {".wav", ".ogg"}) {
      auto candidate = resources_.Resolve(std::string(assetPath) + ext);
      std::error_code ec;
      if (candidate && std::filesystem::exists(*candidate, ec)) {
        file = candidate;
        break;
      }
    }
    if (!file) why = "no sound file \"" + std::string(assetPath) + "\" (.wav or .ogg) in the assets folder";
  }

  auto clip = std::make_unique<AudioClip>();
  if (file && ReadAudioFileInfo(*file, &clip->info, &why)) {
    clip->assetPath = std::string(assetPath);
    clip->file = *file;
    const AudioClip* out = clip.get();
    clips_.emplace(std::string(assetPath), std::move(clip));
    return out;
  }
  // Still empty when a path with an extension did not resolve, since the read was then skipped.
  if (why.empty()) why = "clip path \"" + std::string(assetPath) + "\" cannot be resolved";
  Log("Audio clip \"" + std::string(assetPath) + "\" cannot be used: " + why);
  failures_.emplace(std::string(assetPath), why);
  if (error) *error = why;
  return nullptr;
}

const AudioClip* AudioClipLibrary::AddFile(const std::string& name, const std::filesystem::path& file,
                                          std::string* error) {
  auto clip = std::make_unique<AudioClip>();
  std::string why;
  // Failing here leaves any clip already under this name in place.
  if (!ReadAudioFileInfo(file, &clip->info, &why)) {
    if (error) *error = why;
    return nullptr;
  }
  clip->assetPath = name;
  clip->file = file;
  failures_.erase(name);
  const AudioClip* out = clip.get();
  clips_[name] = std::move(clip);
  return out;
}

}  // namespace platform
