/*
 * Turns held directions or a scripted target into one step of the body per frame, along with its
 * animator parameters and footstep sounds. Player and story share goRight and goLeft; while
 * isAutoMove is set they belong to the story, and presses and releases return early. OnFrame picks
 * the speed, lets Step move the body, then tests whether an automatic walk has ended. Step obeys a
 * copy of the limits taken by RefreshEnv, which has to run again when the environment's limits
 * change.
 */
#include "street/movement/story_character_move.h"

#include <algorithm>
#include <cmath>

#include "platform/object.h"
#include "platform/world.h"
#include "street/environment/story_checkpoint.h"
#include "street/environment/story_env_manager.h"

namespace street {

KUCHEH_COMPONENT(Story_CharacterMove);

void Story_CharacterMove::OnCreated() {
  StreetParts::Register(&link_);
  auto& states = world().states();
  states.Register("character.x", [this] { return platform::Json(static_cast<double>(x())); }, this);
  states.Register("character.moving", [this] { return platform::Json(IsMoving()); }, this);
  states.Register("character.running", [this] { return platform::Json(isRunning); }, this);
}

void Story_CharacterMove::OnDestroyed() {
  StreetParts::Unregister(&link_);
  auto& states = world().states();
  for (const char* name : {"character.x", "character.moving", "character.running"}) states.Unregister(name, this);
}

// Timers end with the object; a footstep cut short must not keep the next one from sounding.
void Story_CharacterMove::OnDisabled() { footstepPlaying = false; }

platform::Object& Story_CharacterMove::Body() const {
  if (CharacterBase* body = MyDriver.Get()) return body->Body();
  return object();
}

float Story_CharacterMove::x() const { return Body().WorldPosition().x; }

// Without a manager nothing changes; without a current environment the old limits stay and still
// apply. A body left outside is pulled back to the limit it passed: with limits -5 and 5, an x of
// 7 becomes 5.
void Story_CharacterMove::RefreshEnv() {
  Story_EnvManager* envs = Story_EnvManager::Instance();
  if (!envs) return;
  if (const Story_Env* env = envs->GetEnv()) {
    limitMinX = envs->GetLimitedLeft(env->PlayerLeftLimit);
    limitMaxX = envs->GetLimitedRight(env->PlayerRightLimit);
  }
  CharacterBase* driver = MyDriver.Get();
  if (!driver) return;
  platform::Object& body = driver->Body();
  platform::Vec3 p = body.WorldPosition();
  const float before = p.x;
  if (p.x < limitMinX) p.x = limitMinX;
  if (p.x > limitMaxX) p.x = limitMaxX;
  if (p.x != before) body.SetWorldPosition(p);
}

void Story_CharacterMove::Active(platform::Vec3 pos) {
  goRight = false;
  goLeft = false;
  RefreshEnv();
  CharacterBase* driver = MyDriver.Get();
  if (!driver) return;
  driver->Body().SetWorldPosition(pos);
  driver->Spawn(pos);
  driver->SetFloatAll("WalkSpeed", driver->StepValue);
}

// One direction at a time: a press is dropped while either side is held. Each side keeps its own
// last release, so a left tap does not make a right press run. After a release at 10.0, a press of
// the same side at 10.2 runs if the checkpoint's rules allow it, and one at 10.5 walks.
void Story_CharacterMove::Press(bool right) {
  if (isAutoMove || goRight || goLeft) return;
  (right ? goRight : goLeft) = true;
  const double lastTap = right ? rightLastTap : leftLastTap;
  const bool quickAgain = world().clock().gameTime() - lastTap < kRunTapWindow;
  isRunning = quickAgain && !CurrentCheckpointRules().CantRun;
}

void Story_CharacterMove::Release(bool right) {
  if (isAutoMove) return;
  bool& held = right ? goRight : goLeft;
  // Letting go of a side whose press was dropped must not end a run in the other direction.
  if (held) isRunning = false;
  held = false;
  (right ? rightLastTap : leftLastTap) = world().clock().gameTime();
}

void Story_CharacterMove::OnClickRight_Down() { Press(true); }
void Story_CharacterMove::OnClickRight_Up() { Release(true); }
void Story_CharacterMove::OnClickLeft_Down() { Press(false); }
void Story_CharacterMove::OnClickLeft_Up() { Release(false); }

void Story_CharacterMove::SetForward(bool lookRight) {
  if (CharacterBase* driver = MyDriver.Get()) driver->Body().transform().scale.x = lookRight ? 1.0f : -1.0f;
}

void Story_CharacterMove::GoToDig() {
  if (CharacterBase* driver = MyDriver.Get()) driver->SetBoolAll("Dig", true);
}

void Story_CharacterMove::BackFromDig() {
  if (CharacterBase* driver = MyDriver.Get()) driver->SetBoolAll("Dig", false);
}

void Story_CharacterMove::MoveToPos(float targetX, std::function<void()> end) {
  // A walk still under way loses its callback here without a call. A target equal to x goes left
  // with a zero step and ends on the next OnFrame.
  end_MoveToPos = std::move(end);
  targetAutoWalk = targetX;
  goRight = false;
  goLeft = false;
  if (targetX > x()) {
    goRight = true;
  } else {
    goLeft = true;
  }
  isAutoMove = true;
}

void Story_CharacterMove::StopMoveToPos() {
  isAutoMove = false;
  goRight = false;
  goLeft = false;
  end_MoveToPos = nullptr;
}

void Story_CharacterMove::DropHeldDirections() {
  // An automatic walk steers with the same two flags, so clearing them would leave it standing
  // short of its target.
  if (isAutoMove) return;
  goRight = false;
  goLeft = false;
  isRunning = false;
}

// At speed 2.5 a frame time of 0.1 gives a step of 0.25. A zero step counts as moved, since a
// false result makes OnFrame end an automatic walk as blocked.
bool Story_CharacterMove::Step(platform::Object& body, bool right) {
  float step = moveSpeed * static_cast<float>(world().clock().frameTime());
  platform::Vec3 p = body.WorldPosition();
  // An automatic walk stops on its target rather than stepping past it.
  if (isAutoMove) step = std::min(step, std::abs(targetAutoWalk - p.x));
  const float wanted = right ? p.x + step : p.x - step;
  float reached = wanted;
  // Taking the larger of x and the limit keeps a body already past it from being jerked back. With
  // limit 10, an x of 9.9 wanting 10.15 stops at 10, while an x of 12 stays at 12 and can only
  // walk left.
  if (right && wanted > limitMaxX) reached = std::max(p.x, limitMaxX);
  if (!right && wanted < limitMinX) reached = std::min(p.x, limitMinX);
  // Standing at the limit: the character keeps the way it faced.
  if (reached == p.x && step > 0) return false;
  body.transform().scale.x = right ? 1.0f : -1.0f;
  p.x = reached;
  body.SetWorldPosition(p);
  return true;
}

void Story_CharacterMove::OnFrame() {
  CharacterBase* driver = MyDriver.Get();
  if (!driver) return;
  platform::Object& body = driver->Body();
  moveSpeed = isRunning ? driver->RunStepValue : driver->StepValue;
  driver->SetBoolAll("Run", isRunning);

  bool blocked = false;
  if (goRight || goLeft) {
    playFootStep();
    const bool moved = Step(body, goRight);
    blocked = !moved;
    driver->SetBoolAll("Walk", moved);
    if (goRight) {
      if (platform::Animator* animator = driver->MyAnimator()) animator->SetBool("FrontIsLeft", false);
    }
  } else {
    footstepPlaying = false;
    driver->SetBoolAll("Walk", false);
  }

  if (isAutoMove) {
    playFootStep();
    const float distance = std::abs(body.WorldPosition().x - targetAutoWalk);
    // Held at a limit short of the target, the walk ends where it stands.
    if (distance < kArriveDistance || blocked) {
      footstepPlaying = false;
      isAutoMove = false;
      goRight = false;
      goLeft = false;
      // The callback is taken out and the state cleared before the call, because the callback may
      // start another MoveToPos; clearing afterwards would wipe out that new walk.
      std::function<void()> end = std::move(end_MoveToPos);
      end_MoveToPos = nullptr;
      if (end) end();
    }
  }
}

void Story_CharacterMove::playFootStep() {
  platform::AudioPlayer* source = _sfxSource.Get();
  if (footstepPlaying || FootStetpSfxs.empty() || !source || source->isPlaying()) return;
  footstepPlaying = true;
  const int pick = world().random().Range(0, static_cast<int>(FootStetpSfxs.size()));
  source->SetClip(FootStetpSfxs[static_cast<size_t>(pick)]);
  source->Play();
  // Walking asks for a footstep every frame; the flag turns those calls away until the clip's
  // length has passed.
  After(source->clipLength(), [this] { endFootStep(); });
}

}  // namespace street
