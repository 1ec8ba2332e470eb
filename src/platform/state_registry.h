#pragma once

// Named pieces of game state that test scripts can wait on and reports print: each subsystem
// registers what it wants seen ("coins", "episode", ...) while it is alive.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/json.h"

namespace platform {

class StateRegistry {
 public:
  using Reader = std::function<Json()>;
  void Register(std::string name, Reader reader) { readers_[std::move(name)] = std::move(reader); }
  void Unregister(std::string_view name) {
    if (auto it = readers_.find(name); it != readers_.end()) readers_.erase(it);
  }
  bool Has(std::string_view name) const { return readers_.find(name) != readers_.end(); }
  // The current value, or null when nothing is registered under the name.
  Json Read(std::string_view name) const {
    auto it = readers_.find(name);
    return it == readers_.end() ? Json() : it->second();
  }
  Json Snapshot() const {
    Json out = Json::MakeObject();
    for (const auto& [name, reader] : readers_) out.Set(name, reader());
    return out;
  }

 private:
  std::map<std::string, Reader, std::less<>> readers_;
};

}  // namespace platform
