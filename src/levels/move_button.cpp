/*
 * Turns the button's press and release signals into a held flag, which the physics step reads to
 * walk the worker through Mover. Release also clears the limit flags, so a new press may walk
 * again.
 */
#include "levels/move_button.h"

#include "platform/object.h"
#include "platform/ui/button.h"
#include "platform/world.h"

namespace levels {

KUCHEH_COMPONENT(MoveButton);

void MoveButton::OnCreated() {
  if (auto* button = object().GetComponent<platform::Button>()) {
    button->pressed.Connect(*this, [this] { Press(); });
    button->released.Connect(*this, [this] { Release(); });
  }
}

void MoveButton::Press() { isPressed = true; }

void MoveButton::Release() {
  // A release without a press must not stop a worker whom the other button is walking.
  if (!isPressed) return;
  isPressed = false;
  canMoveLeft = true;
  canMoveRight = true;
  if (Mover* m = mover.Get()) m->StopMoving();
}

// A button switched off mid-press (a panel covering the controls) lets go of the worker.
void MoveButton::OnDisabled() { Release(); }

void MoveButton::OnPhysicsStep() {
  if (!isPressed) return;
  Mover* m = mover.Get();
  if (!m) return;
  const float x = m->object().WorldPosition().x;
  // At the left limit the right button clears its own canMoveLeft too, but tests only
  // canMoveRight, so it can still walk the worker away.
  if (x <= m->MinXMove()) {
    m->StopMoving();
    canMoveLeft = false;
  } else if (x >= m->MaxXMove()) {
    m->StopMoving();
    canMoveRight = false;
  }
  if (isLeft) {
    if (canMoveLeft) m->MoveLeft();
  } else if (canMoveRight) {
    m->MoveRight();
  }
}

}  // namespace levels
