#pragma once

// The coin ring of the workplace levels: six coins come out around a turning ring above the
// level's coin spawn point, swirl after it for a moment, then shoot upwards out of view and go
// back to a small pool. Started by `PlayerWallet::ActivateCoinsInSphere` (from scene content);
// purely a picture, no balance changes.
//
//   Coin               one pooled coin: follows its ring anchor, then, after its delay, flies
//                      to its final point (easing in, t²) and returns to the pool once out of view
//   CoinPool           the pool: `poolSize` inactive copies of `coinTemplate`, oldest first
//   CoinCircleRotator  the ring: each time it is switched on it turns from 0 to 178 degrees in
//                      0.2 seconds (easing in)

#include <deque>
#include <string>

#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/object_ref.h"
#include "platform/routine.h"
#include "platform/type_registry.h"

namespace economy {

class Coin : public platform::Component {
 public:
  float circleSpeed = 3;
  bool shouldMoveInCircle = true;
  platform::ObjectRef circleTarget;
  platform::Vec3 finalTarget;
  float delay = 0;
  bool startedRoutine = false;

  void SetCircleTarget(platform::ObjectRef target) { circleTarget = target; }
  void SetFinalTarget(platform::Vec3 target) { finalTarget = target; }
  void SetDelay(float seconds) { delay = seconds; }

  static float EaseIn(float t) { return t * t; }

  void OnEnabled() override;
  void OnFrame() override;
  void OnBecameInvisible() override;

  static void Describe(platform::TypeBuilder<Coin>& t) { t.Field("circleSpeed", &Coin::circleSpeed); }

 private:
  platform::Routine StopCircling();
  platform::Routine ChangeObjectPosition(platform::Vec3 targetPos, float duration);
};

class CoinPool : public platform::Component {
 public:
  static inline CoinPool* instance = nullptr;
  std::string coinTemplate;  // a template name
  int poolSize = 4;
  std::deque<platform::ObjectRef> coinQueue;

  // The oldest coin of the queue, switched on at `position`; null when the pool is empty.
  platform::Object* GetObjFromPool(platform::Vec3 position);
  void ReturnObjToPool(platform::Object& coin);
  size_t Free() const { return coinQueue.size(); }

  void OnCreated() override;
  void OnDestroyed() override;

  static void Describe(platform::TypeBuilder<CoinPool>& t) {
    t.Field("coinTemplate", &CoinPool::coinTemplate);
    t.Field("poolSize", &CoinPool::poolSize);
  }
};

class CoinCircleRotator : public platform::Component {
 public:
  static constexpr float kTurn = 178;
  static constexpr float kSeconds = 0.2f;

  static float EaseIn(float t) { return t * t; }
  void ChangeObjectRotation(float targetZ, float duration);

  void OnEnabled() override;

  static void Describe(platform::TypeBuilder<CoinCircleRotator>&) {}

 private:
  platform::Routine Turn(float targetZ, float duration);
};

}  // namespace economy
