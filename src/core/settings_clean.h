#pragma once

// A development aid: placed in a scene, it wipes the whole save (prefixed and bare keys
// alike) when it starts, so the authors can play that scene as a first-time player.

#include "platform/component.h"

namespace core {

class SettingsClean : public platform::Component {
 public:
  void OnStarted() override;
};

}  // namespace core
