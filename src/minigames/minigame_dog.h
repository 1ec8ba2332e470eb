#pragma once

// The dog runner as a scene on top of the street: its root reports the run's end once, and a
// won run gives the scene's rewards (minigame_win.h: the story event, the checkpoint, a reload
// of the street). The rules are Minigame_Dog_System's.

#include <string>

#include "cinema/additive_base.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"

namespace minigames {

class Minigame_Dog : public cinema::AdditiveBase, public platform::Singleton<Minigame_Dog> {
 public:
  std::string SuccesEvent;
  bool ReachCheckPoint = false;
  bool RefreshEnv = false;

  void OnEnd(bool result);

  void OnCreated() override { Claim(); }

  static void Describe(platform::TypeBuilder<Minigame_Dog>& t);

 private:
  bool _ended = false;
};

}  // namespace minigames
