/*
 * Says a reaction of the requested kind: PlayDialogue finds its entry, rolls its chance, gives way
 * to a clip still playing unless forced, and draws a clip. All kinds share lastClip, so the
 * no-repeat rule also holds between kinds.
 */
#include "conversation/player_audio.h"

#include <array>

#include "conversation/no_repeat_pick.h"
#include "platform/world.h"

namespace platform {
std::span<const char* const> EnumNames<conversation::AudioDialogueType>::Get() {
  static constexpr std::array<const char*, 5> kNames{"itemRecieved", "itemStartInspecting", "itemDelivered",
                                                     "placeAdded", "placeRemoved"};
  return kNames;
}
}  // namespace platform

namespace conversation {

KUCHEH_COMPONENT(PlayerAudio);

void PlayerAudio::PlayDialogue(AudioDialogueType dialogueType) {
  const DialogueAudio* entry = nullptr;
  for (const DialogueAudio& d : dialouges) {
    // The first entry of a kind wins; later duplicates are ignored.
    if (d.dialogueType == dialogueType) {
      entry = &d;
      break;
    }
  }
  if (!entry) return;
  platform::Random& random = world().random();
  // The draw is 0 to 99, so a chance of 30 passes on 0 to 29, 100 passes every time and 0 never.
  if (random.Range(0, 100) >= entry->dialogueChance) return;
  platform::AudioPlayer* source = soundSource.Get();
  if (!source) return;
  if (source->isPlaying()) {
    if (!entry->force) return;
    source->Stop();
  }
  const std::optional<std::string> last = lastClip.empty() ? std::nullopt : std::optional(lastClip);
  const std::optional<size_t> pick = PickWithoutRepeat(random, entry->dialogueClips, last);
  if (!pick) return;
  lastClip = entry->dialogueClips[*pick];
  source->SetClip(lastClip);
  source->loop = false;
  source->Play();
}

}  // namespace conversation
