/*
 * Ties a component to its object's world. Switching it goes through the world's activation and
 * disabling, while routines, timers and time holds are registered there with this component as
 * owner, the key by which they can be ended together.
 */
#include "platform/component.h"

#include "platform/object.h"
#include "platform/type_registry.h"
#include "platform/world.h"

namespace platform {

World& Component::world() const { return object_->world(); }

std::string Component::Describe() const {
  return (object_ ? object_->Path() : std::string("(no object)")) + " (" + (type_ ? type_->name : "component") + ")";
}

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Only the flag changes when the object is unregistered or inactive, or the component is being
  // destroyed.
  if (!object_ || !object_->registered_ || !object_->activeInHierarchy() || destroying_) return;
  if (enabled) {
    world().Activate(*object_);
  } else {
    world().Disable(*this);
  }
}

bool Component::activeAndEnabled() const {
  return enabled_ && !destroying_ && object_ && object_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return world().scheduler().Start(std::move(routine), this, Describe());
}

TimerHandle Component::After(double seconds, std::function<void()> action, TimeKind kind) {
  return world().scheduler().After(seconds, kind, std::move(action), this, Describe());
}

void Component::StopAllRoutines() { world().scheduler().CancelOwnedBy(this); }

TimeHold Component::HoldTime(std::string reason) { return world().clock().Hold(std::move(reason), this); }

// Made on the first call and reused, so all watchers share one control block; locking the result
// does not keep the component alive.
std::weak_ptr<const Component> Component::Watch() const {
  // Owns nothing: only its control block, which dies with this component, matters.
  if (!watch_) watch_ = std::shared_ptr<const Component>(this, [](const Component*) {});
  return watch_;
}

}  // namespace platform
