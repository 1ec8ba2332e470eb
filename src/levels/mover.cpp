/*
 * Sets the body's sideways velocity, the worker's facing and the walking animation; the position
 * itself is never written here. canMove and moverInTuturial block walking independently, so both
 * must allow it. Move does not look at the limits: MoveButton checks them before it calls.
 */
#include "levels/mover.h"

#include "platform/animation/animator.h"
#include "platform/object.h"
#include "platform/physics/body_2d.h"
#include "platform/world.h"

namespace levels {

KUCHEH_COMPONENT(Mover);

void Mover::OnCreated() {
  body_ = platform::ComponentRef<platform::Body2D>(object().GetComponent<platform::Body2D>());
  animator_ = platform::ComponentRef<platform::Animator>(object().GetComponentInChildren<platform::Animator>());
}

void Mover::Move(float direction) {
  if (!canMove || moverInTuturial) return;
  // A speed of 200 and a step of 0.02 s give a velocity of 4.
  if (auto* body = body_.Get()) body->velocity.x = direction * speed * static_cast<float>(world().clock().frameTime());
  object().transform().scale = {direction, 1, 1};
  if (auto* bubble = dialogueOrderSprite.Get()) bubble->transform().scale = {direction, 1.6f, 1};
  if (auto* animator = animator_.Get()) animator->SetBool("Move", true);
}

void Mover::MoveLeft() { Move(-1); }
void Mover::MoveRight() { Move(1); }

void Mover::StopMoving() {
  if (auto* body = body_.Get()) body->velocity = {};
  if (auto* animator = animator_.Get()) animator->SetBool("Move", false);
}

// Forbidding movement also stops the worker at once, since Move would merely ignore later calls
// and leave the old velocity. Allowing it again starts nothing until the next Move.
void Mover::CanMove(bool value) {
  canMove = value;
  if (!value) StopMoving();
}

void Mover::MoverInTuturial(bool value) {
  moverInTuturial = value;
  if (value) StopMoving();
}

}  // namespace levels
