#pragma once

// Keys for an on-screen button: while the button's object is on screen, a press of one of
// `Keys` clicks it as a tap would (the minigames' continue buttons answer Space and Return).

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"

namespace minigames {

class KeyClick : public platform::Component {
 public:
  std::vector<std::string> Keys;

  void OnFrame() override;

  static void Describe(platform::TypeBuilder<KeyClick>& t) { t.Field("Keys", &KeyClick::Keys); }
};

// Shows `Sign` while the game runs in slow motion (slowed, not stopped), so a player sees why
// the world crawls while a prompt is lit.
class SlowMotionSign : public platform::Component {
 public:
  platform::ObjectRef Sign;

  void OnFrame() override;

  static void Describe(platform::TypeBuilder<SlowMotionSign>& t) { t.Field("Sign", &SlowMotionSign::Sign); }
};

}  // namespace minigames
