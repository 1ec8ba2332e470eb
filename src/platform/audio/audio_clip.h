#pragma once

// Sound clips by asset path. Scenes name a clip as a path inside the assets folder
// ("audio/Click.wav"); without an extension the .wav file is tried first, then the .ogg one.
// Each clip is read once per world and its length kept; a clip that cannot be read is logged
// once and then answered as missing.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/audio_file.h"

namespace platform {

class Resources;

struct AudioClip {
  std::string assetPath;        // as the content wrote it
  std::filesystem::path file;   // the file on disk
  AudioFileInfo info;
  double length() const { return info.lengthSeconds; }
};

class AudioClipLibrary {
 public:
  explicit AudioClipLibrary(const Resources& resources) : resources_(resources) {}

  // The clip at `assetPath`; null with `error` set when it is missing or unreadable.
  const AudioClip* Get(std::string_view assetPath, std::string* error = nullptr);
  // Makes a sound file outside the assets (one the game made, such as a spoken line) playable
  // under `name`; null with `error` when the file cannot be read. A name given again is replaced.
  const AudioClip* AddFile(const std::string& name, const std::filesystem::path& file, std::string* error = nullptr);

 private:
  const Resources& resources_;
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
  std::map<std::string, std::string, std::less<>> failures_;
};

}  // namespace platform
