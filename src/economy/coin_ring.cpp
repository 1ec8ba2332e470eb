/*
 * Flies coins out of a ring and reuses them through a pool. An enabled coin follows circleTarget
 * until its timer clears shouldMoveInCircle; OnFrame then starts the flight to finalTarget, and
 * leaving the view resets the coin and queues it again. The two flags carry this cycle, so they
 * must be back at their first values before a coin is reused. CoinCircleRotator separately turns
 * its own object each time it is enabled.
 */
#include "economy/coin_ring.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/object.h"
#include "platform/world.h"

namespace economy {

KUCHEH_COMPONENT(Coin);
KUCHEH_COMPONENT(CoinPool);
KUCHEH_COMPONENT(CoinCircleRotator);

// ---- Coin ----

void Coin::OnEnabled() { StartRoutine(StopCircling()); }

platform::Routine Coin::StopCircling() {
  co_await platform::Wait(0.23);
  shouldMoveInCircle = false;
}

void Coin::OnFrame() {
  if (shouldMoveInCircle) {
    if (const platform::Object* anchor = circleTarget.Get()) {
      const platform::Vec3 at = object().WorldPosition();
      // Covers a share of the remaining distance: a speed of 5 and a frame of 0.02 s give 0.1 of
      // it. The clamp keeps a long frame from overshooting the anchor.
      const float f = std::clamp(circleSpeed * static_cast<float>(world().clock().frameTime()), 0.0f, 1.0f);
      object().SetWorldPosition(at + (anchor->WorldPosition() - at) * f);
    }
    return;
  }
  // OnFrame comes here each frame after the ring, so the flag lets the flight start once.
  if (!startedRoutine) {
    startedRoutine = true;
    StartRoutine(ChangeObjectPosition(finalTarget, 0.12f));
  }
}

platform::Routine Coin::ChangeObjectPosition(platform::Vec3 targetPos, float duration) {
  co_await platform::Wait(delay);
  // Taken after the delay, so the flight begins where the coin is by then.
  const platform::Vec3 start = object().WorldPosition();
  const double began = world().clock().gameTime();
  for (;;) {
    const float e = static_cast<float>(world().clock().gameTime() - began);
    // The position is set before the time test, so a last step still runs once the duration has
    // passed; the cap keeps the coin from going beyond targetPos.
    object().SetWorldPosition(start + (targetPos - start) * std::min(1.0f, EaseIn(e / duration)));
    if (e > duration) break;
    co_await platform::NextFrame();
  }
}

void Coin::OnBecameInvisible() {
  // Only a coin that has flown off goes back; one still coming out of the ring stays.
  if (shouldMoveInCircle || !startedRoutine) return;
  // Both flags are reset before the coin is switched off, so its next use begins in the ring
  // again.
  shouldMoveInCircle = true;
  startedRoutine = false;
  if (CoinPool* pool = CoinPool::instance) {
    pool->ReturnObjToPool(object());
  } else {
    object().SetActive(false);
  }
}

// ---- CoinPool ----

void CoinPool::OnCreated() {
  if (instance && instance != this) {
    // A second pool (a level loaded again over one still going) gives way to the first.
    world().Destroy(&object());
    return;
  }
  instance = this;
  for (int i = 0; i < poolSize; ++i) {
    platform::Object* coin = world().Instantiate(coinTemplate, &object());
    if (!coin) {
      platform::Log("CoinPool: no template \"" + coinTemplate + "\"");
      return;
    }
    coin->SetActive(false);
    coinQueue.emplace_back(coin);
  }
}

void CoinPool::OnDestroyed() {
  // A surplus pool destroyed by OnCreated must not clear the pointer to the first one.
  if (instance == this) instance = nullptr;
}

// Skips coins destroyed while queued. The pool does not grow: when the queue runs out the answer
// is null, which callers must handle.
platform::Object* CoinPool::GetObjFromPool(platform::Vec3 position) {
  while (!coinQueue.empty()) {
    platform::Object* coin = coinQueue.front().Get();
    coinQueue.pop_front();
    if (!coin) continue;
    // Placed before it is activated, so the coin is never active at its old position.
    coin->SetWorldPosition(position);
    coin->SetActive(true);
    return coin;
  }
  return nullptr;
}

void CoinPool::ReturnObjToPool(platform::Object& coin) {
  coin.SetActive(false);
  coinQueue.emplace_back(&coin);
}

// ---- CoinCircleRotator ----

void CoinCircleRotator::OnEnabled() {
  // Back to zero first, because Turn starts from the current angle and would otherwise add to
  // where the last turn stopped.
  object().transform().rotation = {0, 0, 0};
  ChangeObjectRotation(kTurn, kSeconds);
}

void CoinCircleRotator::ChangeObjectRotation(float targetZ, float duration) { StartRoutine(Turn(targetZ, duration)); }

platform::Routine CoinCircleRotator::Turn(float targetZ, float duration) {
  const float start = object().transform().rotation.z;
  const double began = world().clock().gameTime();
  for (;;) {
    const float e = static_cast<float>(world().clock().gameTime() - began);
    // From 0 to a target of 360, an eased share of 0.25 gives 90.
    object().transform().rotation.z = start + std::min(1.0f, EaseIn(e / duration)) * (targetZ - start);
    if (e >= duration) break;
    co_await platform::NextFrame();
  }
}

}  // namespace economy
