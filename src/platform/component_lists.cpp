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

namespace {
// Every list is in call order, which is rising `order_`. A few leaving components are found by
// halving and taken out one by one (a move of the tail, no search of the whole list); many are
// taken out in one pass.
template <typename Item, typename ComponentOf>
void RemoveFrom(std::vector<Item>& list, const std::unordered_set<Component*>& leaving, ComponentOf componentOf,
                uint64_t (*orderOf)(const Component*)) {
  if (leaving.size() * 16 >= list.size()) {
    std::erase_if(list, [&](const Item& item) { return leaving.count(componentOf(item)) > 0; });
    return;
  }
  for (Component* c : leaving) {
    const uint64_t order = orderOf(c);
    auto it = std::lower_bound(list.begin(), list.end(), order,
                               [&](const Item& item, uint64_t o) { return orderOf(componentOf(item)) < o; });
    if (it != list.end() && componentOf(*it) == c) list.erase(it);
  }
}
}  // namespace

void ComponentLists::Remove(const std::unordered_set<Component*>& leaving) {
  if (leaving.empty()) return;
  const auto orderOf = [](const Component* c) { return c->order_; };
  const auto self = [](Component* c) { return c; };
  RemoveFrom(all_, leaving, self, orderOf);
  for (auto& list : hooks_) RemoveFrom(list, leaving, self, orderOf);
  for (auto& [type, typed] : typed_) {
    RemoveFrom(typed.entries, leaving, [](const Entry& e) { return e.component; }, orderOf);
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
