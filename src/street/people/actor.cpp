/*
 * Plays walks as timed interpolations and chains them into a patrol. MoveTo fixes both ends and
 * the duration, and OnFrame adds up frame time until the walk is done. A Patrol draws a state at
 * random; arrival starts the wait timer, and the timer draws the next state, so the loop hangs on
 * whichever of the two is pending. Disabling the patrol ends both, and enabling it again draws a
 * new state.
 */
#include "street/people/actor.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/object.h"
#include "platform/world.h"
#include "street/people/story_npc.h"

namespace platform {
std::span<const char* const> EnumNames<street::Patrol::State::Type>::Get() {
  static constexpr std::array<const char*, 2> kNames{"Wait", "Loc"};
  return kNames;
}
}  // namespace platform

namespace street {

KUCHEH_COMPONENT(Actor);
KUCHEH_COMPONENT(Patrol);

namespace {
constexpr float kMinRatio = 0.8f, kMaxRatio = 1.5f;
constexpr int kMinOffset = -2, kMaxOffset = 1;  // whole units, both ends included
}  // namespace

platform::Object& Actor::Body() const {
  if (platform::Object* body = _transform.Get()) return *body;
  return object();
}

void Actor::OnCreated() {
  const float size = world().random().Range(std::min(MinScale, MaxScale), std::max(MinScale, MaxScale));
  const bool right = Body().transform().scale.x >= 0;
  Body().transform().scale = {right ? size : -size, size, size};
}

void Actor::MoveTo(float worldX, std::function<void()> endAction) {
  platform::Object& body = Body();
  ratio = world().random().Range(kMinRatio, kMaxRatio);
  // Range leaves out its upper end for whole numbers, hence the + 1: the draw is -2, -1, 0 or 1.
  const int offset = world().random().Range(kMinOffset, kMaxOffset + 1);
  start = body.WorldPosition();
  end = start;
  end.x = worldX + static_cast<float>(offset);
  const float size = std::abs(body.transform().scale.y);
  body.transform().scale = {end.x > start.x ? size : -size, size, size};
  const float pace = _speed * ratio;
  // Six units at a pace of 1.2 take 5. A pace of zero or less gives 0, which OnFrame reads as
  // finished, so the body goes straight to the goal.
  ld = pace > 0 ? std::abs(end.x - start.x) / pace : 0;
  lt = 0;
  lf = 0;
  isMoving = true;
  _endAction = std::move(endAction);
  if (platform::Animator* a = _animator.Get()) {
    a->SetFloat("Ratio", ratio);
    a->SetBool("Walk", true);
  }
}

void Actor::Stop() {
  isMoving = false;
  _endAction = nullptr;
  if (platform::Animator* a = _animator.Get()) a->SetBool("Walk", false);
}

void Actor::OnFrame() {
  if (!isMoving) return;
  lt += static_cast<float>(world().clock().frameTime());
  lf = ld > 0 ? lt / ld : 1.0f;
  platform::Object& body = Body();
  if (lf < 1) {
    body.SetWorldPosition(start + (end - start) * lf);
    return;
  }
  body.SetWorldPosition(end);
  isMoving = false;
  if (platform::Animator* a = _animator.Get()) a->SetBool("Walk", false);
  // Emptied before the call, since the action may start the next walk and store its own callback.
  auto action = std::move(_endAction);
  _endAction = nullptr;
  if (action) action();
}

void Actor::OnDisabled() {
  // A walk cut off by the environment going away is not finished later from a stale start.
  isMoving = false;
}

void Patrol::OnStarted() {
  started_ = true;
  Next();
}

// Switched off and on again (the environment left and shown again), the patrol picks up anew.
void Patrol::OnEnabled() {
  if (started_) Next();
}

void Patrol::OnDisabled() {
  wait_.Cancel();
  // Stop also drops the arrival callback, which would otherwise start the wait timer of a disabled
  // patrol.
  if (Actor* actor = _actor.Get()) actor->Stop();
}

void Patrol::Next() {
  if (States.empty()) return;
  const int pick = world().random().Range(0, static_cast<int>(States.size()));
  SetState(States[static_cast<size_t>(pick)]);
}

void Patrol::Wait(float seconds) {
  wait_.Cancel();
  wait_ = After(std::max(seconds, 0.0f), [this] { Next(); });
}

void Patrol::SetState(const State& state) {
  wait_.Cancel();
  current_ = state.Name;
  Actor* actor = _actor.Get();
  platform::Object* loc = state.Loc.Get();
  const float waitTime = state.WaitTime;
  // A Loc state without an actor or a place falls through to a plain wait, so the patrol goes on.
  if (state.CurrentType == State::Type::Loc && actor && loc) {
    // The callback holds a reference rather than this, so it does nothing once the patrol is gone.
    const platform::ComponentRef<Patrol> self(this);
    actor->MoveTo(loc->WorldPosition().x, [self, waitTime] {
      if (Patrol* p = self.Get()) p->Wait(waitTime);
    });
    return;
  }
  Wait(waitTime);
}

}  // namespace street
