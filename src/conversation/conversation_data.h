#pragma once

// An authored conversation: the cast (avatar templates in assets/templates/), an optional sound
// before the first line, and the lines in order. It is a data asset under
// assets/conversations/, read whole when a conversation is played and never changed by playing:
//
//   {"Avatars": ["Avatar_Reza", "Avatar_Javad"],
//    "Dialogues": [
//      {"AvatarIndex": 1, "Vision": "Left", "FaceModeAnim": "Smile", "DialogueID": "سلام رضا جان!"},
//      {"WithoutAvatar": true, "TextColor": "#9FB7C4", "DialogueID": "..."}]}
//
// A line's text is its DialogueID (the language layer gives the key back as the text), in plain
// logical order; the panel shapes it for display.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/field_codec.h"
#include "platform/math_types.h"
#include "platform/type_registry.h"

namespace platform {
class Resources;
}

namespace conversation {

enum class FaceMode { Normal, Angry, Sad, Fear, Smile };
enum class VisionAlign { Right, Left };

}  // namespace conversation

template <>
struct platform::EnumNames<conversation::FaceMode> {
  static std::span<const char* const> Get();
};
template <>
struct platform::EnumNames<conversation::VisionAlign> {
  static std::span<const char* const> Get();
};

namespace conversation {

struct ConversationData {
  struct Dialogue {
    int32_t AvatarIndex = 0;
    bool WithoutAvatar = false;  // narration: no portrait
    std::string DialogueID;
    bool IsAudible = true;
    std::string AudioClip;       // asset path of the voice, empty for none
    conversation::FaceMode FaceMode = conversation::FaceMode::Normal;  // kept with the line; FaceModeAnim is what is shown
    std::string FaceModeAnim;    // the speaker's face (animation name) for this line
    VisionAlign Vision = VisionAlign::Right;
    bool isCustomColor = false;
    platform::Color TextColor{1, 1, 1, 1};

    static void Describe(platform::FieldList<Dialogue>& f) {
      f.Field("AvatarIndex", &Dialogue::AvatarIndex);
      f.Field("WithoutAvatar", &Dialogue::WithoutAvatar);
      f.Field("DialogueID", &Dialogue::DialogueID);
      f.Field("IsAudible", &Dialogue::IsAudible);
      f.AssetField("AudioClip", &Dialogue::AudioClip, {"", ".wav", ".ogg"});
      f.Field("FaceMode", &Dialogue::FaceMode);
      f.Field("FaceModeAnim", &Dialogue::FaceModeAnim);
      f.Field("Vision", &Dialogue::Vision);
      f.Field("isCustomColor", &Dialogue::isCustomColor);
      f.Field("TextColor", &Dialogue::TextColor);
    }
  };

  std::vector<std::string> Avatars;  // template names
  bool IsStartWithCustomSound = false;
  std::string StartSound;
  std::vector<Dialogue> Dialogues;
  std::string comment;  // for writers; the game ignores it
  // The asset's path ("conversations/Ep1_Javad"), set when loaded; the save keeps which lines
  // were read under it. Empty for a conversation made in code, whose lines are not remembered.
  std::string Name;

  static void Describe(platform::FieldList<ConversationData>& f) {
    f.Field("Avatars", &ConversationData::Avatars);
    f.Field("IsStartWithCustomSound", &ConversationData::IsStartWithCustomSound);
    f.AssetField("StartSound", &ConversationData::StartSound, {"", ".wav", ".ogg"});
    f.Field("Dialogues", &ConversationData::Dialogues);
    f.Field("comment", &ConversationData::comment);
  }

  // The editor's helpers for two-person conversations, by line position counted from 0: even
  // lines are one speaker, odd lines the other.
  void Editor_SetKesto1to2();     // even lines: avatar 1 on the right
  void Editor_SetKesto1to1();     // odd lines: avatar 0
  void Editor_SetKestoLeftto1();  // odd lines on the left
  void Editor_SetKestoRightto1();
  void Editor_SetKestoLeftto2();  // even lines on the left
  void Editor_SetKestoRightto2();
  void Editor_SetInvertAlign();   // every line to the other side

  // The conversation at `path` ("conversations/Ep1_Javad"), or null with `error` naming the file
  // and the place.
  static std::shared_ptr<const ConversationData> Load(platform::Resources& resources, const std::string& path,
                                                      std::string* error);
};

}  // namespace conversation
