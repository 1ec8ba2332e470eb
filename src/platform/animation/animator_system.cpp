/*
 * Once a frame, the active animators move first and the skeleton animations after them, by the
 * time the world clock gives for the frame. Controllers are parsed on first request and kept in
 * controllers_ by path, so later requests for a path share one parsed object.
 * LoadAnimatorController goes through that store when the world has the system, and otherwise
 * reads and parses on the spot without keeping the result.
 */
#include "platform/animation/animator_system.h"

#include "platform/animation/animator.h"
#include "platform/animation/skeleton_animation.h"

namespace platform {

KUCHEH_ENGINE_SYSTEM(AnimatorSystem, 20);

void AnimatorSystem::Animate(World& world) {
  const Clock& clock = world.clock();
  for (Animator* animator : world.FindComponents<Animator>()) {
    // An earlier animator's event may have switched this one off.
    if (!animator->activeAndEnabled()) continue;
    animator->Advance(animator->updateInUnscaledTime ? clock.unscaledFrameTime() : clock.frameTime());
  }
  for (SkeletonAnimation* skeleton : world.FindComponents<SkeletonAnimation>()) {
    if (skeleton->activeAndEnabled()) skeleton->Advance(clock.frameTime());
  }
}

std::shared_ptr<const AnimatorController> AnimatorSystem::Controller(World& world, std::string_view path,
                                                                     std::string* error) {
  auto it = controllers_.find(path);
  if (it == controllers_.end()) {
    Entry entry;
    // A failed read or parse leaves the controller null and its reason in the entry. The entry is
    // stored either way, so a broken file is not parsed again and later callers get the same
    // error.
    if (const Json* json = world.resources().Data(path, &entry.error)) {
      entry.controller = ParseAnimatorController(*json, &entry.error, path);
    }
    it = controllers_.emplace(std::string(path), std::move(entry)).first;
  }
  if (!it->second.controller && error) *error = it->second.error;
  return it->second.controller;
}

std::shared_ptr<const AnimatorController> LoadAnimatorController(World& world, std::string_view path,
                                                                 std::string* error) {
  if (auto* system = world.FindSystem<AnimatorSystem>()) return system->Controller(world, path, error);
  const Json* json = world.resources().Data(path, error);
  return json ? ParseAnimatorController(*json, error, path) : nullptr;
}

}  // namespace platform
