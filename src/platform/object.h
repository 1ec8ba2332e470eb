#pragma once

// An object of the world: a name, an active flag, a place in the hierarchy, a transform, a tag,
// a layer and its components. Objects are owned by the world and created and destroyed through
// it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/object_ref.h"

namespace platform {

class World;

// Local placement relative to the parent. The game is 2D: rotation.z turns in the plane, and
// positions compose through the parents' z rotation and scale.
struct Transform {
  Vec3 position;
  Vec3 rotation;  // Euler angles in degrees
  Vec3 scale{1, 1, 1};
};

class Object {
 public:
  Object(World& world, ObjectId id, std::string name) : world_(world), id_(id), name_(std::move(name)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  World& world() const { return world_; }
  ObjectId id() const { return id_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  // The loaded scene this object belongs to (its root's scene).
  int sceneHandle() const;

  bool activeSelf() const { return activeSelf_; }
  // Active itself and every parent active. Kept up to date as objects are switched and moved,
  // so asking costs nothing.
  bool activeInHierarchy() const { return registered_ ? activeInHierarchy_ : ActiveUpTheParents(); }
  // Switches the object; components below it get enabled/disabled (and created) at once.
  void SetActive(bool active);
  bool destroying() const { return destroying_; }
  // Expires when this object is gone; signals watch it to end the connections it owns.
  std::weak_ptr<const Object> Watch() const;

  Object* parent() const;
  const std::vector<ObjectId>& childIds() const { return children_; }
  std::vector<Object*> children() const;
  // Keeps the local transform; a null parent makes the object a root of its scene.
  void SetParent(Object* parent);
  // "A/B/C" below this object; "." and ".." steps are allowed.
  Object* Find(std::string_view path) const;
  // Path from the scene root, "Root/Child/This".
  std::string Path() const;
  bool IsDescendantOf(const Object& other) const;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 position);
  Vec3 WorldScale() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  // The first component of T on this object or below it.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  // The component whose registered type is named `typeName` (or derives from it).
  Component* GetComponent(std::string_view typeName) const;

  template <typename T>
  T* AddComponent();
  Component* AddComponent(std::string_view typeName);

 private:
  friend class World;
  friend class SceneLoader;
  friend class Component;
  bool ActiveUpTheParents() const;
  // Brings the cached activity of this object and below it up to date after a change here.
  void RefreshActivity();

  World& world_;
  ObjectId id_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroying_ = false;
  bool registered_ = false;  // hooks run only once the object is part of the world
  bool activeInHierarchy_ = false;  // kept while registered
  int sceneHandle_ = 0;      // meaningful on roots
  ObjectId parent_ = kNoObject;
  std::vector<ObjectId> children_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::shared_ptr<const Object> watch_;  // made when first watched
};

// Calls `call` on every active, enabled component of `object`. The list is copied first because
// a handler may add or remove components.
template <typename Call>
void ForEachActiveComponent(const Object& object, Call&& call) {
  std::vector<Component*> targets;
  targets.reserve(object.components().size());
  for (const auto& c : object.components()) targets.push_back(c.get());
  for (Component* c : targets) {
    if (c->activeAndEnabled()) call(*c);
  }
}

}  // namespace platform
