#pragma once

// Walks the worker left and right along the counter. The hold buttons (MoveButton) call it once
// every physics step while they are held; the worker stands still whenever it may not move (a
// security check holds it) or a tutorial text is being read.

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"
#include "tutorial/tutorial_mover.h"

namespace platform {
class Animator;
class Body2D;
}  // namespace platform

namespace levels {

class Mover : public platform::Component, public tutorial::TutorialMover {
 public:
  float speed = 200;  // times the physics step: world units per second
  float minXMove = -6;
  float maxXMove = 6;
  platform::ObjectRef dialogueOrderSprite;  // the order bubble, kept unmirrored
  bool canMove = true;
  bool moverInTuturial = false;

  void MoveLeft();
  void MoveRight();
  void StopMoving();
  void CanMove(bool value);
  void MoverInTuturial(bool value) override;
  float MinXMove() const { return minXMove; }
  float MaxXMove() const { return maxXMove; }

  void OnCreated() override;

  static void Describe(platform::TypeBuilder<Mover>& t) {
    t.Field("speed", &Mover::speed);
    t.Field("minXMove", &Mover::minXMove);
    t.Field("maxXMove", &Mover::maxXMove);
    t.Field("dialogueOrderSprite", &Mover::dialogueOrderSprite);
    t.Field("canMove", &Mover::canMove);
    t.Field("moverInTuturial", &Mover::moverInTuturial);
    t.Operation("StopMoving", &Mover::StopMoving);
    t.Operation("CanMove", &Mover::CanMove);
    t.Operation("MoverInTuturial", &Mover::MoverInTuturial);
  }

 private:
  void Move(float direction);
  platform::ComponentRef<platform::Body2D> body_;
  platform::ComponentRef<platform::Animator> animator_;
};

}  // namespace levels
