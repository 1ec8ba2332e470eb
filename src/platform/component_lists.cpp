#include "platform/component_lists.h"

#include <algorithm>

namespace platform {

int ComponentLists::HookSlot(FrameHook hook) {
  switch (hook) {
    case kPhysicsStepHook: return 0;
    case kFrameHook: return 1;
    case kLateFrameHook: return 2;
  }
  return 1;
}

void ComponentLists::Add(Component* component) {
  all_.push_back(component);
  const unsigned hooks = component->type().frameHooks;
  for (FrameHook hook : {kPhysicsStepHook, kFrameHook, kLateFrameHook}) {
    if (hooks & hook) hooks_[HookSlot(hook)].push_back(component);
  }
  for (auto& [type, typed] : typed_) {
    if (void* t = typed.cast(component)) typed.entries.push_back({component, t});
  }
}

void ComponentLists::Remove(const std::unordered_set<Component*>& leaving) {
  if (leaving.empty()) return;
  const auto gone = [&](Component* c) { return leaving.count(c) > 0; };
  std::erase_if(all_, gone);
  for (auto& list : hooks_) std::erase_if(list, gone);
  for (auto& [type, typed] : typed_) {
    std::erase_if(typed.entries, [&](const Entry& e) { return gone(e.component); });
  }
}

void ComponentLists::Clear() {
  all_.clear();
  for (auto& list : hooks_) list.clear();
  typed_.clear();
}

ComponentLists::Typed& ComponentLists::MakeTyped(std::type_index type, void* (*cast)(Component*)) const {
  Typed& typed = typed_[type];
  typed.cast = cast;
  for (Component* c : all_) {
    if (void* t = cast(c)) typed.entries.push_back({c, t});
  }
  return typed;
}

}  // namespace platform
