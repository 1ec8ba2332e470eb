/*
 * Tries every clip file the way the game reads it, then tests the sound it names. A file stops at
 * its first failing stage, and the loop goes on to the next, so one run covers them all.
 */
#include "platform/video/video_content_check.h"

#include "platform/audio/audio_file.h"
#include "platform/resources.h"
#include "platform/video/video_clip.h"

namespace platform {

namespace fs = std::filesystem;

void CheckVideoAssets(ContentCheck& check) {
  for (const fs::path& file : FilesBelow(check.assets() / "video", ".json")) {
    check.Checked();
    std::string error;
    auto data = Resources::ReadJsonFile(file, &error);
    if (!data) {
      check.Problem(error);
      continue;
    }
    VideoClip clip;
    // "video/Intro" for assets/video/Intro.json.
    const std::string name = file.lexically_relative(check.assets()).replace_extension().generic_string();
    if (!ReadVideoClip(name, *data, &clip, &error)) {
      check.Problem(file.string() + ": " + error);
      continue;
    }
    if (clip.sound.empty()) continue;
    fs::path sound = check.assets() / clip.sound;
    // A sound without an extension is looked for as .wav, then as .ogg; if neither exists, the
    // error is about the .ogg path.
    if (!sound.has_extension()) {
      sound += ".wav";
      // With an error code, exists returns false instead of throwing.
      std::error_code ec;
      if (!fs::exists(sound, ec)) sound.replace_extension(".ogg");
    }
    if (!CheckAudioFile(sound, &error)) check.Problem(file.string() + ": its sound cannot be used: " + error);
  }
}

KUCHEH_CONTENT_KIND(Videos, 50, {"video"}, CheckVideoAssets);

}  // namespace platform
