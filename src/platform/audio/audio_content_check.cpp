#include "platform/audio/audio_content_check.h"

#include <algorithm>
#include <vector>

#include "platform/audio/audio_file.h"
#include "platform/audio/audio_mixer.h"
#include "platform/resources.h"
#include "platform/video/video_clip.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// "audio/MainMixer" for assets/audio/MainMixer.json.
std::string AssetName(const fs::path& assets, const fs::path& file) {
  return file.lexically_relative(assets).replace_extension().generic_string();
}

}  // namespace

bool CheckAudioAndVideoAssets(const fs::path& assets, std::string* error, size_t* checked) {
  size_t count = 0;
  auto done = [&](bool ok) {
    if (checked) *checked += count;
    return ok;
  };
  for (const fs::path& file : FilesBelow(assets / "audio")) {
    ++count;
    if (file.extension() == ".json") {
      auto data = Resources::ReadJsonFile(file, error);
      if (!data) return done(false);
      std::string why;
      if (!AudioMixer::FromJson(file.stem().string(), *data, &why)) {
        if (error) *error = file.string() + ": " + why;
        return done(false);
      }
    } else if (file.extension() == ".wav" || file.extension() == ".ogg") {
      if (!CheckAudioFile(file, error)) return done(false);
    }
  }
  for (const fs::path& file : FilesBelow(assets / "video")) {
    if (file.extension() != ".json") continue;
    ++count;
    auto data = Resources::ReadJsonFile(file, error);
    if (!data) return done(false);
    VideoClip clip;
    std::string why;
    if (!ReadVideoClip(AssetName(assets, file), *data, &clip, &why)) {
      if (error) *error = file.string() + ": " + why;
      return done(false);
    }
    if (!clip.sound.empty()) {
      fs::path sound = assets / clip.sound;
      if (!sound.has_extension()) {
        sound += ".wav";
        std::error_code ec;
        if (!fs::exists(sound, ec)) sound.replace_extension(".ogg");
      }
      if (!CheckAudioFile(sound, &why)) {
        if (error) *error = file.string() + ": its sound cannot be used: " + why;
        return done(false);
      }
    }
  }
  return done(true);
}

}  // namespace platform
