#pragma once

// The timed prompt of the minigames: lit for a number of seconds of game time, its ring
// (`_outline`, an image filled by the time left) empties as the time runs, and it goes out by
// itself when the time is up. A tap on it (its button calls `OnClick`) or a press of one of its
// `Keys` while it is lit raises `OnClickEvent` and puts it out. Game time follows the time scale,
// so a prompt lit in slow motion lasts ten times longer in real time.
//
// The duels give each prompt its keys in the scene (Space and an arrow); the dog runner reads
// Up and Down itself (minigame_dog_system.h) and leaves `Keys` empty.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/signal.h"
#include "platform/type_registry.h"
#include "platform/ui/image.h"

namespace minigames {

class Minigame_Dog_Button : public platform::Component {
 public:
  platform::ComponentRef<platform::Image> _outline;
  platform::ObjectRef _obj;
  std::vector<std::string> Keys;
  float _maxTimer = 1;
  float _currentTime = 0;
  bool isTiming = false;

  platform::Signal<> OnClickEvent;

  void Active(float time);
  void Deactive();
  // A tap while it is out does nothing: only a lit prompt can be pressed.
  void OnClick();

  void OnCreated() override;
  void OnFrame() override;

  static void Describe(platform::TypeBuilder<Minigame_Dog_Button>& t);
};

}  // namespace minigames
