/*
 * Runs one timed cloud cycle at a time, with isCycling as the gate. StartCycle scatters the
 * clouds, draws their speeds, triggers the animator and schedules EndCycle, while OnFrame moves
 * the clouds until that call clears the flag. SetTimeOfDay stands apart from this and touches only
 * time_ and the animator.
 */
#include "street/environment/story_sky.h"

#include "platform/object.h"
#include "platform/world.h"

namespace street {

KUCHEH_COMPONENT(Story_Sky);

float Story_Sky::DrawSpeed() { return world().random().Range(Speeds.x, Speeds.y); }

void Story_Sky::SetTimeOfDay(story::TimeOfDay time) {
  time_ = time;
  if (platform::Animator* animator = SkyAnimator.Get()) animator->SetInteger("TimeOfDay", static_cast<int>(time));
}

void Story_Sky::StartCycle(std::function<void()> end) {
  // A start during a cycle joins it: the running cycle goes on and tells both callers its end.
  if (isCycling) {
    if (end) {
      // Callbacks run in the order of their starts. The earlier one may be empty, since a cycle
      // can be started without a callback.
      _end = [first = std::move(_end), end = std::move(end)] {
        if (first) first();
        end();
      };
    }
    return;
  }
  isCycling = true;
  CloudSpeeds.clear();
  for (const platform::ObjectRef& ref : Clouds) {
    if (platform::Object* cloud = ref.Get()) {
      platform::Vec3& p = cloud->transform().position;
      p.x = world().random().Range(LimitX.x, LimitX.y);
      p.y = world().random().Range(LimitY.x, LimitY.y);
    }
    // A speed is stored even for a missing cloud, so that index i means the same cloud in both
    // lists.
    CloudSpeeds.push_back(DrawSpeed());
  }
  _end = std::move(end);
  if (platform::Animator* animator = SkyAnimator.Get()) animator->SetTrigger("Change");
  After(kCycleSeconds, [this] { EndCycle(); });
}

void Story_Sky::OnFrame() {
  if (!isCycling) return;
  const float dt = static_cast<float>(world().clock().frameTime());
  for (size_t i = 0; i < Clouds.size() && i < CloudSpeeds.size(); ++i) {
    platform::Object* cloud = Clouds[i].Get();
    if (!cloud) continue;
    platform::Vec3& p = cloud->transform().position;
    p.x += CloudSpeeds[i] * dt;
    // With the default limits, a cloud at 11.9 moving 0.15 reaches 12.05 and restarts at -12 with
    // a new height and speed.
    if (p.x < LimitX.x || p.x > LimitX.y) {
      p.x = LimitX.x;
      p.y = world().random().Range(LimitY.x, LimitY.y);
      CloudSpeeds[i] = DrawSpeed();
    }
  }
}

void Story_Sky::EndCycle() {
  CloudSpeeds.clear();
  isCycling = false;
  // The callback is moved out and the state reset before the call, so a callback that calls
  // StartCycle begins a new cycle instead of joining the finished one.
  std::function<void()> end = std::move(_end);
  _end = nullptr;
  if (end) end();
}

}  // namespace street
