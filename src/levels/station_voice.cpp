/*
 * Draws whether to speak at all, then picks a clip, records it in the caller's lastClip and plays
 * it.
 */
#include "levels/station_voice.h"

#include <optional>

#include "conversation/no_repeat_pick.h"
#include "platform/log.h"

namespace levels {

bool PlayStationClip(platform::Random& random, platform::AudioPlayer* source, const std::vector<std::string>& clips,
                     int32_t chance, std::string& lastClip) {
  // The draw is 0 to 99, so a chance of 0 never speaks and 100 always passes.
  if (random.Range(0, 100) >= chance) return false;
  const std::optional<std::string> last = lastClip.empty() ? std::nullopt : std::optional(lastClip);
  const std::optional<size_t> pick = conversation::PickWithoutRepeat(random, clips, last);
  if (!pick) return false;
  lastClip = clips[*pick];
  // A null source still counts as played: the clip is remembered and logged, and true is returned.
  if (source) {
    source->SetClip(lastClip);
    source->loop = false;
    source->Play();
  }
  platform::Log("Played " + lastClip);
  return true;
}

}  // namespace levels
