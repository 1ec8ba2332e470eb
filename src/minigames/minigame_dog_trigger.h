#pragma once

// A zone of the dog runner (a 3D trigger box on the same object): raises `OnEnter` when the hero
// (tag "Player") comes into it. Each obstacle has two: the warning zone in front of it and the
// impact zone at it.

#include "platform/component.h"
#include "platform/signal.h"
#include "platform/type_registry.h"

namespace minigames {

class Minigame_Dog_Trigger : public platform::Component {
 public:
  platform::Signal<> OnEnter;

  void OnTriggerEntered(platform::Collider& other) override;

  static void Describe(platform::TypeBuilder<Minigame_Dog_Trigger>&) {}
};

}  // namespace minigames
