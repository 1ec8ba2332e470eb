#pragma once

// The dog runner's moving rig: the hero and the dog run with it along x at `_speed` world units
// a second of game time (so slow motion slows them too). A jump or a duck plays the hero's
// animation and switches the hero's collision box off for one second of game time, long enough
// to pass through an obstacle's impact zone.

#include "platform/animation/animator.h"
#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/object_ref.h"
#include "platform/physics/box_collider_3d.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"

namespace minigames {

class Minigame_Dog_Base : public platform::Component, public platform::Singleton<Minigame_Dog_Base> {
 public:
  static constexpr double kPassSeconds = 1;

  platform::ObjectRef _transform;
  platform::ObjectRef _playerTransform;
  platform::ComponentRef<platform::Animator> _playerAnimator;
  platform::ComponentRef<platform::Animator> _camAnimator;
  platform::ComponentRef<platform::Animator> _dogAnimator;
  platform::ComponentRef<platform::BoxCollider3D> _playerCollider;
  float _speed = 6;

  float GetSpeed() const { return _speed; }
  platform::Vec3 GetPlayerPos() const;
  void Jump();
  void Cooky();
  void GameOver();

  void OnCreated() override { Claim(); }
  void OnFrame() override;

  static void Describe(platform::TypeBuilder<Minigame_Dog_Base>& t);

 private:
  void PassThrough(const char* trigger);
};

}  // namespace minigames
