#pragma once

// Named pieces of game state that test scripts can wait on and reports print: each subsystem
// registers what it wants seen ("coins", "episode", ...) while it is alive.
//
// A name can be registered by several owners at once (two copies of a component during a scene
// change): the newest registration is the one read, and an owner unregistering takes away only
// its own, so the older owner's probe is seen again.

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.h"

namespace platform {

class StateRegistry {
 public:
  using Reader = std::function<Json()>;
  // `owner` tells registrations of one name apart; a second registration by the same owner
  // replaces its first.
  void Register(std::string name, Reader reader, const void* owner = nullptr) {
    auto& entries = readers_[std::move(name)];
    std::erase_if(entries, [owner](const Entry& e) { return e.owner == owner; });
    entries.push_back({owner, std::move(reader)});
  }
  void Unregister(std::string_view name, const void* owner = nullptr) {
    auto it = readers_.find(name);
    if (it == readers_.end()) return;
    std::erase_if(it->second, [owner](const Entry& e) { return e.owner == owner; });
    if (it->second.empty()) readers_.erase(it);
  }
  bool Has(std::string_view name) const { return readers_.find(name) != readers_.end(); }
  // The current value, or null when nothing is registered under the name.
  Json Read(std::string_view name) const {
    auto it = readers_.find(name);
    return it == readers_.end() ? Json() : it->second.back().reader();
  }
  Json Snapshot() const {
    Json out = Json::MakeObject();
    for (const auto& [name, entries] : readers_) out.Set(name, entries.back().reader());
    return out;
  }

 private:
  struct Entry {
    const void* owner;
    Reader reader;
  };
  std::map<std::string, std::vector<Entry>, std::less<>> readers_;
};

}  // namespace platform
