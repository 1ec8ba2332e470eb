#pragma once

// What the game needs to know about a sound file without decoding it: how long it lasts.
// WAV headers are read by our own code, chunk by chunk, trusting nothing they claim; OGG
// Vorbis lengths come from the Vorbis file library. A file that cannot be read is reported
// with a reason, never by crashing.

#include <filesystem>
#include <string>

namespace platform {

struct AudioFileInfo {
  double lengthSeconds = 0;
  int sampleRate = 0;
  int channels = 0;
};

// Reads the length of a .wav or .ogg file. False with `error` naming the file and the reason.
bool ReadAudioFileInfo(const std::filesystem::path& file, AudioFileInfo* info, std::string* error);

// The content check's entry point: true when the file is a sound the game can play.
bool CheckAudioFile(const std::filesystem::path& file, std::string* error);

}  // namespace platform
