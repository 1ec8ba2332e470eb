#pragma once

// The worker's spoken reactions in the workplace levels: a package received, an inspection
// started, a delivery, a shelf place added or taken away. Each kind has a few clips and a chance
// out of 100 of being said at all; a reaction waits for the one before it to finish unless it is
// forced, and never repeats the clip said last (see no_repeat_pick.h).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/audio_player.h"
#include "platform/component.h"
#include "platform/field_codec.h"
#include "platform/type_registry.h"

namespace conversation {

enum class AudioDialogueType { itemRecieved, itemStartInspecting, itemDelivered, placeAdded, placeRemoved };

}  // namespace conversation

template <>
struct platform::EnumNames<conversation::AudioDialogueType> {
  static std::span<const char* const> Get();
};

namespace conversation {

class PlayerAudio : public platform::Component {
 public:
  struct DialogueAudio {
    AudioDialogueType dialogueType = AudioDialogueType::itemRecieved;
    std::vector<std::string> dialogueClips;  // asset paths
    int32_t dialogueChance = 100;            // out of 100
    bool force = false;                      // cuts off a reaction still being said
    static void Describe(platform::FieldList<DialogueAudio>& f) {
      f.Field("dialogueType", &DialogueAudio::dialogueType);
      f.AssetField("dialogueClips", &DialogueAudio::dialogueClips, {".wav", ".ogg"});
      f.Field("dialogueChance", &DialogueAudio::dialogueChance);
      f.Field("force", &DialogueAudio::force);
    }
  };

  platform::ComponentRef<platform::AudioPlayer> soundSource;
  std::vector<DialogueAudio> dialouges;
  std::string lastClip;  // empty before anything was said

  void PlayDialogue(AudioDialogueType dialogueType);

  static void Describe(platform::TypeBuilder<PlayerAudio>& t) {
    t.Field("soundSource", &PlayerAudio::soundSource);
    t.Field("dialouges", &PlayerAudio::dialouges);
    t.Operation("PlayDialogue", &PlayerAudio::PlayDialogue);
  }
};

}  // namespace conversation
