/*
 * Shows a character's portrait and picks which face animation it plays. Active places and reveals
 * the portrait, then sets its face; both SetMode forms fall back to NormalFace when nothing
 * matches. Object and component references are looked up at each use, and a missing one skips just
 * the step that needs it.
 */
#include "conversation/conversation_avatar.h"

#include <cctype>

#include "platform/object.h"
#include "platform/ui/image.h"
#include "platform/world.h"

namespace conversation {

KUCHEH_COMPONENT(ConversationAvatar);

// Works byte by byte, so " Smile " (7 bytes) trims to bytes 1 to 5 and gives "smile"; an all-blank
// name gives an empty key. The casts to unsigned char are needed because the cctype functions are
// undefined for negative char values, which UTF-8 bytes can be.
std::string FaceKey(const std::string& name) {
  size_t b = 0, e = name.size();
  while (b < e && std::isspace(static_cast<unsigned char>(name[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(name[e - 1]))) --e;
  std::string key = name.substr(b, e - b);
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

void ConversationAvatar::Active(platform::UiRect* parent, const std::string& mode) {
  if (platform::UiRect* rect = MyRect.Get()) {
    platform::Object& o = rect->object();
    if (parent) o.SetParent(&parent->object());
    // Scale and position are reset after the reparenting, so they hold relative to the new parent.
    // With a null parent the portrait stays where it hangs but is still reset.
    o.transform().scale = {1, 1, 1};
    rect->anchoredPosition = {0, 0};
  }
  if (platform::Object* o = MyObject.Get()) o->SetActive(true);
  SetMode(mode);
}

void ConversationAvatar::Deactive() {
  if (platform::Object* o = MyObject.Get()) o->SetActive(false);
}

void ConversationAvatar::Destroy() {
  if (platform::Object* o = MyObject.Get()) world().Destroy(o);
}

const ConversationAvatar::FaceClass& ConversationAvatar::FaceFor(const std::string& name) const {
  const std::string key = FaceKey(name);
  const FaceClass* found = nullptr;
  for (const FaceClass& f : Faces) {
    if (FaceKey(f.AnimName) == key) found = &f;  // the last match wins
  }
  // A blank name can match a face without an AnimName; the empty check sends that case to
  // NormalFace too. The reference points into this component, so it must not outlive a change to
  // Faces.
  return found && !found->AnimName.empty() ? *found : NormalFace;
}

void ConversationAvatar::SetMode(const std::string& name) {
  platform::SkeletonAnimation* graphic = AvatarGraphic.Get();
  if (!graphic) return;
  const FaceClass& face = FaceFor(name);
  graphic->SetAnimation(0, face.AnimName, face.IsLoop);
}

void ConversationAvatar::SetMode(FaceMode mode) {
  platform::SkeletonAnimation* graphic = AvatarGraphic.Get();
  if (!graphic) return;
  // A mode no face has shows the normal face, as an unknown face name does.
  const FaceClass* found = &NormalFace;
  for (const FaceClass& f : Faces) {
    if (f.Mode == mode) found = &f;
  }
  // Loops whatever the face's IsLoop says, unlike the overload that takes a name.
  graphic->SetAnimation(0, found->AnimName, true);
}

std::string ConversationAvatar::RestingPicture() const {
  const platform::Image* picture = object().GetComponent<platform::Image>();
  if (!picture) return {};
  return picture->frames.empty() ? picture->sprite : picture->frames.front();
}

}  // namespace conversation
