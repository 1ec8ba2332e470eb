#pragma once

// The game's long-lived components are reached through a static `_refrence`, read by
// `Instance()`. This mixin holds both and the component's state probes, so every singleton
// behaves alike:
//   - `Claim()` (from `created`) makes this copy the instance; the newest copy wins.
//   - When a copy goes, it clears `_refrence` only if it still holds it, and takes away only
//     its own probes: an older copy's probes are seen again.
//   - `Instance()` with `_refrence` empty looks the component up among the active objects of the
//     current world and remembers what it found.
// Release happens in the destructor, so a world that ends (a test's, the game's) leaves no
// stale pointer behind and nothing needs resetting by hand.
//
//   class MainManager : public platform::Component, public platform::Singleton<MainManager> {
//     void OnCreated() override { Claim(); Probe("coins", [this] { ... }); }
//   };

#include <string>
#include <utility>
#include <vector>

#include "platform/state_registry.h"
#include "platform/world.h"

namespace platform {

template <typename T>
class Singleton {
 public:
  static inline T* _refrence = nullptr;

  static T* Instance() {
    if (_refrence && !_refrence->destroying()) return _refrence;
    _refrence = nullptr;
    if (World* world = World::Current()) _refrence = world->FindComponent<T>();
    return _refrence;
  }

  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

 protected:
  Singleton() = default;
  ~Singleton() { Release(); }

  void Claim() {
    self_ = static_cast<T*>(this);
    _refrence = self_;
  }

  // A state probe that lives as long as this copy.
  void Probe(std::string name, StateRegistry::Reader reader) {
    states_ = &static_cast<T*>(this)->world().states();
    states_->Register(name, std::move(reader), this);
    probes_.push_back(std::move(name));
  }

 private:
  void Release() {
    if (self_ && _refrence == self_) _refrence = nullptr;
    if (states_) {
      for (const std::string& name : probes_) states_->Unregister(name, this);
    }
    probes_.clear();
    self_ = nullptr;
  }

  T* self_ = nullptr;
  StateRegistry* states_ = nullptr;
  std::vector<std::string> probes_;
};

}  // namespace platform
