#pragma once

// One on-screen arrow: held down, it walks the worker every physics step. A button that runs
// the worker into its limit stops it and stays dead until it is released and pressed again;
// the opposite button still works. The desktop keys hold it through Press and Release.

#include "levels/mover.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"

namespace levels {

class MoveButton : public platform::Component {
 public:
  bool isLeft = false;
  platform::ComponentRef<Mover> mover;
  bool isPressed = false;
  bool canMoveLeft = true;
  bool canMoveRight = true;

  void Press();
  void Release();

  void OnCreated() override;
  void OnDisabled() override;
  void OnPhysicsStep() override;

  static void Describe(platform::TypeBuilder<MoveButton>& t) {
    t.Field("isLeft", &MoveButton::isLeft);
    t.Field("mover", &MoveButton::mover);
    t.Operation("Press", &MoveButton::Press);
    t.Operation("Release", &MoveButton::Release);
  }
};

}  // namespace levels
