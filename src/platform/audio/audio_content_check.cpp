/*
 * Walks the files below assets/audio and picks a test by extension: data files must parse and
 * build a mixer, sound files must pass the sound reader, and others are skipped uncounted. A
 * problem does not stop the walk.
 */
#include "platform/audio/audio_content_check.h"

#include "platform/audio/audio_file.h"
#include "platform/audio/audio_mixer.h"
#include "platform/resources.h"

namespace platform {

void CheckAudioAssets(ContentCheck& check) {
  for (const std::filesystem::path& file : FilesBelow(check.assets() / "audio")) {
    std::string error;
    if (file.extension() == ".json") {
      check.Checked();
      auto data = Resources::ReadJsonFile(file, &error);
      if (!data) {
        check.Problem(error);
      } else if (!AudioMixer::FromJson(file.stem().string(), *data, &error)) {
        // FromJson is given only the file's stem, so the full path is put in front of its errors.
        check.Problem(file.string() + ": " + error);
      }
    } else if (file.extension() == ".wav" || file.extension() == ".ogg") {
      check.Checked();
      if (!CheckAudioFile(file, &error)) check.Problem(error);
    }
  }
}

KUCHEH_CONTENT_KIND(Audio, 40, {"audio"}, CheckAudioAssets);

}  // namespace platform
