#pragma once

// References between objects go by id, so a callback that reaches an object destroyed in the
// meantime finds nothing instead of freed memory.

#include <cstdint>

namespace platform {

class Object;
class Component;

using ObjectId = uint64_t;
inline constexpr ObjectId kNoObject = 0;

// Resolves an id in the current world; null when the object is gone.
Object* FindObjectById(ObjectId id);

class ObjectRef {
 public:
  ObjectRef() = default;
  explicit ObjectRef(ObjectId id) : id_(id) {}
  explicit ObjectRef(const Object* object);

  ObjectId id() const { return id_; }
  Object* Get() const { return FindObjectById(id_); }
  Object* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  friend bool operator==(const ObjectRef&, const ObjectRef&) = default;

 private:
  ObjectId id_ = kNoObject;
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
