/*
 * Splits scene reference texts and resolves references into other scenes when they are used. Once
 * the stored id finds nothing, Get comes to FindFar, which looks the text up in the current world,
 * runs the check and keeps the new id. Copies of a reference share one Far record, and so its
 * reported flag, but each copy keeps its own id.
 */
#include "platform/object_ref.h"

#include "platform/log.h"
#include "platform/world.h"

namespace platform {

// "Core:A/B" gives "Core" and "A/B"; "A/B:C" is refused for the slash before its colon. Either
// output may be null, and neither is written on failure.
bool SplitSceneReference(const std::string& text, std::string* scene, std::string* path) {
  const auto colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
  for (size_t i = 0; i < colon; ++i) {
    const char c = text[i];
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!plain) return false;
  }
  if (scene) *scene = text.substr(0, colon);
  if (path) *path = text.substr(colon + 1);
  return true;
}

ObjectRef ObjectRef::InScene(std::string scene, std::string path, std::string where,
                             std::function<std::string(Object*)> check) {
  ObjectRef ref;
  ref.far_ = std::make_shared<Far>(Far{std::move(scene), std::move(path), std::move(where), std::move(check)});
  return ref;
}

std::string ObjectRef::SceneReferenceText() const { return far_ ? far_->scene + ":" + far_->path : ""; }

Object* ObjectRef::FindFar() const {
  const std::string text = SceneReferenceText();
  World* world = World::Current();
  Object* found = world ? world->FindByPath(text) : nullptr;
  std::string why;
  if (!found) {
    why = "\"" + text + "\" is not there (is the scene " + far_->scene + " loaded?)";
  } else if (far_->check) {
    why = far_->check(found);
  }
  if (why.empty()) {
    id_ = found->id();
    // Finding the object arms the log again, so a later miss is reported anew.
    far_->reported = false;
    return found;
  }
  id_ = kNoObject;
  if (!far_->reported) {
    far_->reported = true;
    Log("content error: " + (far_->where.empty() ? std::string() : far_->where + ": ") + why);
  }
  return nullptr;
}

}  // namespace platform
