#pragma once

// What reading authored data needs besides the data: where it comes from (for error messages),
// and the object references that can only be resolved once every object of the file exists.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/json.h"
#include "platform/object_ref.h"

namespace platform {

class Object;
class World;

class LoadContext {
 public:
  struct Deferred {
    ObjectRef* slot;
    std::string text;          // the reference as written
    std::string where;         // location for messages
    const Object* holder;      // the object the field sits on, for relative paths
    std::function<std::string(Object*)> check;  // "" when the target fits, else why not
  };

  // A reference into another scene, met while reading; the content check looks it up in the
  // file of the scene it names.
  struct SceneReference {
    std::string scene, path;
    std::string where;  // file and location, for messages
    std::function<std::string(Object*)> check;
  };

  explicit LoadContext(std::string file) : file_(std::move(file)) {}

  const std::string& file() const { return file_; }

  // The location stack: object path, component, field, index.
  void Push(std::string part) { where_.push_back(std::move(part)); }
  void Pop() { where_.pop_back(); }
  std::string Where() const;

  // Records an error at the current location. Every error is kept (up to a limit, so that a
  // hostile file cannot fill the memory with them), each naming the file and the place.
  void Fail(const std::string& why);
  void FailAt(const std::string& where, const std::string& why);
  bool failed() const { return !errors_.empty(); }
  const std::string& firstError() const { return errors_.empty() ? kNoError : errors_.front(); }
  const std::vector<std::string>& errors() const { return errors_; }
  // Every error, one after another ("; " between), so one message carries them all.
  std::string JoinedErrors() const;
  // Records a message that names its file already (a file that cannot be read at all).
  void FailWith(std::string message);
  // Takes the errors and scene references of a context used for a part of the same content.
  void Absorb(const LoadContext& other);

  // The object whose component is being read (relative references start here).
  const Object* holder() const { return holder_; }
  void SetHolder(const Object* holder) { holder_ = holder; }

  // A reference to resolve later, once every object of the file exists; when the context resolves
  // immediately (run-time reads) it is resolved at once. A reference into another scene
  // ("Scene:Path") is neither: it is found when it is used, and listed in sceneReferences().
  void Defer(ObjectRef* slot, std::string text, std::function<std::string(Object*)> check = {});
  std::vector<Deferred>& deferred() { return deferred_; }
  const std::vector<SceneReference>& sceneReferences() const { return sceneReferences_; }

  // Run-time reads (operation arguments, clones) resolve references at once in this world.
  void ResolveImmediatelyIn(World* world) { immediate_ = world; }

  // Paths of content files named by fields (pictures, sounds, controllers) are checked against
  // the assets folder when it is known: the path must stay inside it and name a file, as written
  // or with one of `extensions` appended ("" stands for as written). An empty path means none.
  void SetAssetsRoot(const std::filesystem::path* root) { assetsRoot_ = root; }
  bool CheckAsset(const std::string& path, const std::vector<std::string>& extensions);

 private:
  std::string file_;
  std::vector<std::string> where_;
  static constexpr size_t kMaxErrors = 200;
  static inline const std::string kNoError;
  std::vector<std::string> errors_;
  const Object* holder_ = nullptr;
  std::vector<Deferred> deferred_;
  std::vector<SceneReference> sceneReferences_;
  World* immediate_ = nullptr;
  const std::filesystem::path* assetsRoot_ = nullptr;
};

// Writing live data back to authored form (for cloning).
class WriteContext {
 public:
  // References into the subtree below `root` are written as paths relative to the holder, so a
  // clone points at its own copies; other references keep pointing at the same object.
  explicit WriteContext(const Object* root) : root_(root) {}
  void SetHolder(const Object* holder) { holder_ = holder; }
  std::string RefText(ObjectId id) const;

 private:
  const Object* root_;
  const Object* holder_ = nullptr;
};

// "A/B" relative path from `from` to `to`, using ".." steps where needed.
std::string RelativePath(const Object& from, const Object& to);

}  // namespace platform
