#pragma once

// The world's components sorted into the lists the frame walks, kept current as components
// join and leave, so that a frame costs what the components it calls cost and nothing for the
// rest: every component in call order, those whose type has its own `physics step`, `frame` or
// `late frame` hook, and one list per type asked for (built on the first request, a sprite list
// for the renderer, a camera list for the cameras...).

#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/component.h"
#include "platform/type_registry.h"

namespace platform {

class ComponentLists {
 public:
  // A component of a typed list and the same component as that type (which may sit at another
  // address when the type is a second base, as an interface is).
  struct Entry {
    Component* component;
    void* asType;
  };

  const std::vector<Component*>& all() const { return all_; }
  const std::vector<Component*>& withHook(FrameHook hook) const { return hooks_[HookSlot(hook)]; }
  template <typename T>
  const std::vector<Entry>& Of() const;

  // A component joins at the end of the call order.
  void Add(Component* component);
  void Remove(const std::unordered_set<Component*>& leaving);
  void Clear();

 private:
  struct Typed {
    void* (*cast)(Component*);
    std::vector<Entry> entries;
  };
  static int HookSlot(FrameHook hook);
  Typed& MakeTyped(std::type_index type, void* (*cast)(Component*)) const;

  std::vector<Component*> all_;
  std::vector<Component*> hooks_[3];
  mutable std::unordered_map<std::type_index, Typed> typed_;
};

template <typename T>
const std::vector<ComponentLists::Entry>& ComponentLists::Of() const {
  if (auto it = typed_.find(typeid(T)); it != typed_.end()) return it->second.entries;
  return MakeTyped(typeid(T), [](Component* c) -> void* { return dynamic_cast<T*>(c); }).entries;
}

}  // namespace platform
