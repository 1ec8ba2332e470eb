/*
 * Collects errors with their place in a content file, and resolves or stores the object references
 * met while reading it. Callers push and pop location parts, and Where joins them for messages.
 * Defer sorts a reference by its text and by whether a world is set for immediate lookup.
 * RelativePath and WriteContext produce the reference texts that Defer reads back when objects are
 * cloned.
 */
#include "platform/load_context.h"

#include "platform/object.h"
#include "platform/resources.h"
#include "platform/world.h"

namespace platform {

std::string LoadContext::Where() const {
  std::string out;
  for (const auto& part : where_) {
    // Indexes and fields attach directly, other parts after a space: "A/B", "Image", ".color",
    // "[0]" give "A/B Image.color[0]". A part after the first must not be empty, since its first
    // character is read.
    if (!out.empty() && part.front() != '[' && part.front() != '.') out += " ";
    out += part;
  }
  return out;
}

void LoadContext::Fail(const std::string& why) { FailAt(Where(), why); }

void LoadContext::FailAt(const std::string& where, const std::string& why) {
  // The list holds at most 201 entries: 200 errors and the notice that more follow. Once the
  // notice is in, everything later is dropped.
  if (errors_.size() > kMaxErrors) return;
  if (errors_.size() == kMaxErrors) {
    errors_.push_back(file_ + ": more errors follow; only the first " + std::to_string(kMaxErrors) + " are listed");
    return;
  }
  std::string message = file_;
  if (!where.empty()) message += ": " + where;
  errors_.push_back(message + ": " + why);
}

std::string LoadContext::JoinedErrors() const {
  std::string out;
  for (const auto& e : errors_) out += (out.empty() ? "" : "; ") + e;
  return out;
}

void LoadContext::FailWith(std::string message) {
  if (errors_.size() < kMaxErrors) errors_.push_back(std::move(message));
}

// The other context's closing notice is never carried over, as 200 errors come before it. Its
// deferred references are not taken either and must be resolved through that context.
void LoadContext::Absorb(const LoadContext& other) {
  for (const auto& e : other.errors_) {
    if (errors_.size() < kMaxErrors) errors_.push_back(e);
  }
  sceneReferences_.insert(sceneReferences_.end(), other.sceneReferences_.begin(), other.sceneReferences_.end());
}

void LoadContext::Defer(ObjectRef* slot, std::string text, std::function<std::string(Object*)> check) {
  std::string scene, path;
  if (SplitSceneReference(text, &scene, &path)) {
    const std::string where = file_ + (Where().empty() ? "" : ": " + Where());
    *slot = ObjectRef::InScene(scene, path, where, check);
    // The moves come after InScene has been given the same values. The check is not run here, only
    // kept with the reference.
    sceneReferences_.push_back(SceneReference{std::move(scene), std::move(path), where, std::move(check)});
    return;
  }
  if (immediate_) {
    Object* target = nullptr;
    // An @ marks an object id, the form RefText writes for targets outside the cloned subtree.
    // Dotted paths start at the holder, and other paths are looked up in the world. On failure the
    // slot is left untouched.
    if (text.rfind("@", 0) == 0) {
      target = immediate_->FindObject(std::stoull(text.substr(1)));
    } else if (holder_ && (text.rfind("./", 0) == 0 || text.rfind("../", 0) == 0 || text == "." || text == "..")) {
      target = holder_->Find(text);
    } else {
      target = immediate_->FindByPath(text);
    }
    if (!target) {
      Fail("no object at \"" + text + "\"");
      return;
    }
    if (check) {
      if (auto why = check(target); !why.empty()) {
        Fail(why);
        return;
      }
    }
    *slot = ObjectRef(target);
    return;
  }
  // The location is stored as text because the stack will have changed by the time this is
  // resolved. The slot and holder are bare pointers and must stay valid until then.
  deferred_.push_back(Deferred{slot, std::move(text), Where(), holder_, std::move(check)});
}

bool LoadContext::CheckAsset(const std::string& path, const std::vector<std::string>& extensions) {
  if (path.empty() || !assetsRoot_) return true;
  if (!IsSafeRelativePath(path)) {
    Fail("\"" + path + "\" is not a plain path inside the assets folder");
    return false;
  }
  std::string tried;
  for (const auto& ext : extensions) {
    std::error_code ec;
    // The error_code form makes an unreadable path count as not found instead of throwing. For
    // "pics/a" with "" and ".png", "pics/a" is tried first, then "pics/a.png".
    if (std::filesystem::is_regular_file(*assetsRoot_ / (path + ext), ec)) return true;
    tried += (tried.empty() ? "" : ", ") + (path + ext);
  }
  Fail("no asset file \"" + path + "\" in the assets folder (looked for " + tried + ")");
  return false;
}

// From A/B/C to A/D/E two steps up reach A, giving "../../D/E"; from A/B/C to A the last slash is
// cut, giving "../..". A target below the start gets "./" in front, so each result begins with a
// dot and Defer reads it from the holder. Objects with no common ancestor give an empty text.
std::string RelativePath(const Object& from, const Object& to) {
  if (&from == &to) return ".";
  // Walk up from `from` until an ancestor of `to` (or `to` itself) is found.
  std::string up;
  for (const Object* a = &from; a; a = a->parent()) {
    if (a == &to) return up.empty() ? "." : up.substr(0, up.size() - 1);
    if (to.IsDescendantOf(*a)) {
      std::string down;
      for (const Object* d = &to; d != a; d = d->parent()) down = d->name() + (down.empty() ? "" : "/" + down);
      return (up.empty() ? "./" : up) + down;
    }
    up += "../";
  }
  return "";
}

std::string WriteContext::RefText(ObjectId id) const {
  Object* target = FindObjectById(id);
  // An id that finds no object, or a missing root or holder, also falls through to the @ form.
  if (target && root_ && holder_ && (target == root_ || target->IsDescendantOf(*root_))) {
    return RelativePath(*holder_, *target);
  }
  return "@" + std::to_string(id);
}

}  // namespace platform
