/*
 * Carries the hero's rig forward each frame and plays the moves asked of it by the runner's
 * system. A jump and a duck share PassThrough, which differs only in the trigger it sets. GameOver
 * stops the rig for good by zeroing the speed that OnFrame and the system's distance sums read.
 */
#include "minigames/minigame_dog_base.h"

#include "minigames/minigame_dog_system.h"
#include "platform/object.h"
#include "platform/world.h"

namespace minigames {

KUCHEH_COMPONENT(Minigame_Dog_Base);

void Minigame_Dog_Base::Describe(platform::TypeBuilder<Minigame_Dog_Base>& t) {
  t.Field("_transform", &Minigame_Dog_Base::_transform);
  t.Field("_playerTransform", &Minigame_Dog_Base::_playerTransform);
  t.Field("_playerAnimator", &Minigame_Dog_Base::_playerAnimator);
  t.Field("_camAnimator", &Minigame_Dog_Base::_camAnimator);
  t.Field("_dogAnimator", &Minigame_Dog_Base::_dogAnimator);
  t.Field("_playerCollider", &Minigame_Dog_Base::_playerCollider);
  t.Field("_speed", &Minigame_Dog_Base::_speed);
  t.Operation("Jump", &Minigame_Dog_Base::Jump);
  t.Operation("Cooky", &Minigame_Dog_Base::Cooky);
}

platform::Vec3 Minigame_Dog_Base::GetPlayerPos() const {
  const platform::Object* player = _playerTransform.Get();
  // Without a player object this is the origin, which callers cannot tell from a real position.
  return player ? player->WorldPosition() : platform::Vec3{};
}

void Minigame_Dog_Base::OnFrame() {
  platform::Object* rig = _transform.Get();
  if (!rig) return;
  platform::Vec3 p = rig->WorldPosition();
  // At speed 6 a frame of 0.02 s of game time moves the rig 0.12 units; at a tenth of the time
  // scale, 0.012.
  p.x += _speed * static_cast<float>(world().clock().frameTime());
  rig->SetWorldPosition(p);
}

void Minigame_Dog_Base::PassThrough(const char* trigger) {
  if (platform::Animator* a = _playerAnimator.Get()) a->SetTrigger(trigger);
  if (platform::BoxCollider3D* box = _playerCollider.Get()) box->SetEnabled(false);
  // The callback holds its own copy of the reference and resolves it again a second later, so a
  // collider destroyed in the meantime is skipped.
  const platform::ComponentRef<platform::BoxCollider3D> collider = _playerCollider;
  After(kPassSeconds, [collider] {
    if (platform::BoxCollider3D* box = collider.Get()) box->SetEnabled(true);
  });
}

void Minigame_Dog_Base::Jump() { PassThrough("Jump"); }

void Minigame_Dog_Base::Cooky() { PassThrough("Cooky"); }

void Minigame_Dog_Base::GameOver() {
  _speed = 0;
  if (platform::Animator* a = _playerAnimator.Get()) a->SetTrigger("Dead2");
  if (platform::Animator* a = _dogAnimator.Get()) a->SetTrigger("Stop");
  if (platform::Animator* a = _camAnimator.Get()) a->SetTrigger("Stop");
  if (Minigame_Dog_System* system = Minigame_Dog_System::Instnace()) system->StopSlowMotion();
  // Set here as well, so the clock returns to normal even when no system instance is found above.
  world().clock().SetTimeScale(1);
}

}  // namespace minigames
