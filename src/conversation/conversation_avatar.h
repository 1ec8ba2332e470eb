#pragma once

// One character's portrait in conversations, authored as a template (assets/templates/
// Avatar_<Name>.json). The conversation system clones the cast of a conversation when it starts,
// puts the speaker's clone under the speaking panel and shows the line's face on it; the clones
// go when the conversation ends.
//
// A face is a named animation of the portrait's graphic (SkeletonAnimation); a name that no face
// has shows the normal face, and a portrait without a graphic keeps the face it has.

#include <string>
#include <vector>

#include "conversation/conversation_data.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"
#include "platform/ui/ui_rect.h"

namespace conversation {

class ConversationAvatar : public platform::Component {
 public:
  struct FaceClass {
    FaceMode Mode = FaceMode::Normal;
    platform::ObjectRef Object;  // not used when playing
    std::string AnimName;
    bool IsLoop = true;
    static void Describe(platform::FieldList<FaceClass>& f) {
      f.Field("Mode", &FaceClass::Mode);
      f.Field("Object", &FaceClass::Object);
      f.Field("AnimName", &FaceClass::AnimName);
      f.Field("IsLoop", &FaceClass::IsLoop);
    }
  };

  std::string CharacterName;
  std::string ShownName;  // the name players read and hear (plain Persian); CharacterName when empty
  platform::ObjectRef MyObject;
  platform::ComponentRef<platform::UiRect> MyRect;
  platform::ComponentRef<platform::SkeletonAnimation> AvatarGraphic;
  platform::Color TextColor{1, 1, 1, 1};
  FaceClass NormalFace;
  std::vector<FaceClass> Faces;

  // Puts the portrait under `parent` at its origin, full size, shown with face `mode`.
  void Active(platform::UiRect* parent, const std::string& mode);
  void Deactive();
  void Destroy();
  void SetMode(const std::string& name);
  void SetMode(FaceMode mode);

  // The face that `name` shows (the normal face when none matches); what SetMode plays.
  const FaceClass& FaceFor(const std::string& name) const;

  // ShownName, or CharacterName when it has none.
  const std::string& NameForPlayers() const { return ShownName.empty() ? CharacterName : ShownName; }
  // The portrait's resting picture (its first frame), for the conversation log; empty when none.
  std::string RestingPicture() const;

  static void Describe(platform::TypeBuilder<ConversationAvatar>& t) {
    t.Field("CharacterName", &ConversationAvatar::CharacterName);
    t.Field("ShownName", &ConversationAvatar::ShownName);
    t.Field("MyObject", &ConversationAvatar::MyObject);
    t.Field("MyRect", &ConversationAvatar::MyRect);
    t.Field("AvatarGraphic", &ConversationAvatar::AvatarGraphic);
    t.Field("TextColor", &ConversationAvatar::TextColor);
    t.Field("NormalFace", &ConversationAvatar::NormalFace);
    t.Field("Faces", &ConversationAvatar::Faces);
    t.Operation("SetMode", static_cast<void (ConversationAvatar::*)(const std::string&)>(&ConversationAvatar::SetMode));
    t.Operation("Deactive", &ConversationAvatar::Deactive);
  }
};

// Faces compare trimmed and without regard to case.
std::string FaceKey(const std::string& name);

}  // namespace conversation
