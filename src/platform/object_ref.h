#pragma once

// References between objects go by id, so a callback that reaches an object destroyed in the
// meantime finds nothing instead of freed memory.
//
// A reference to an object of another scene ("Core:Core/MainManager") cannot be resolved when
// its own scene loads: the first scene of a run loads before the core does. It keeps the scene
// and path as written and finds the object when it is used, checking it as a load would (the
// component type, the operation). A use while that scene is not loaded, or when what is there
// does not fit, is logged as a content error once and finds nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class Object;
class Component;

using ObjectId = uint64_t;
inline constexpr ObjectId kNoObject = 0;

// Resolves an id in the current world; null when the object is gone.
Object* FindObjectById(ObjectId id);

// "Scene:Root/Child" split at the colon; false for every other reference text (paths, "#id").
bool SplitSceneReference(const std::string& text, std::string* scene, std::string* path);

class ObjectRef {
 public:
  ObjectRef() = default;
  explicit ObjectRef(ObjectId id) : id_(id) {}
  explicit ObjectRef(const Object* object);

  // `where` names the place it was written for the log; `check` ("" when the object fits, else
  // why not) runs whenever the reference finds its object anew.
  static ObjectRef InScene(std::string scene, std::string path, std::string where,
                           std::function<std::string(Object*)> check = {});

  // The object's id; for a reference into another scene, the id it was last found at.
  ObjectId id() const { return id_; }
  Object* Get() const {
    if (Object* o = FindObjectById(id_)) return o;
    return far_ ? FindFar() : nullptr;
  }
  Object* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  friend bool operator==(const ObjectRef&, const ObjectRef&) = default;

  // "Scene:Root/Child" for a reference into another scene, "" otherwise.
  std::string SceneReferenceText() const;

 private:
  struct Far {
    std::string scene, path, where;
    std::function<std::string(Object*)> check;
    bool reported = false;  // the current miss has been logged
  };
  Object* FindFar() const;

  mutable ObjectId id_ = kNoObject;
  std::shared_ptr<Far> far_;
};

// A reference to the first component of type T on an object.
template <typename T>
class ComponentRef {
 public:
  ComponentRef() = default;
  explicit ComponentRef(ObjectRef object) : object_(object) {}
  explicit ComponentRef(const T* component);

  T* Get() const;
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  ObjectRef& object() { return object_; }
  const ObjectRef& object() const { return object_; }

 private:
  ObjectRef object_;
};

}  // namespace platform
