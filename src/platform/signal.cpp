/*
 * Lets a connection ask whether its owner still counts, and turns a listener's exception into one
 * fault line naming that owner. The watch is untyped, so the kind saved by the constructor picks
 * the cast back.
 */
#include "platform/signal.h"

#include "platform/component.h"
#include "platform/faults.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/world.h"

namespace platform::detail {

ConnectionOwner::ConnectionOwner(const Component& component) : kind_(Kind::Component), watch_(component.Watch()) {}

ConnectionOwner::ConnectionOwner(const Object& object) : kind_(Kind::Object), watch_(object.Watch()) {}

bool ConnectionOwner::Gone() const {
  // Must come first: with no owner the watch is empty, which the lock below would read as an owner
  // already gone.
  if (kind_ == Kind::None) return false;
  const std::shared_ptr<const void> owner = watch_.lock();
  if (!owner) return true;
  // A component is marked as destroying when it or its object is asked to go.
  if (kind_ == Kind::Component) return static_cast<const Component*>(owner.get())->destroying();
  return static_cast<const Object*>(owner.get())->destroying();
}

std::string ConnectionOwner::Describe() const {
  const std::shared_ptr<const void> owner = watch_.lock();
  // Tested before the lock result for the same reason; otherwise an ownerless connection would be
  // described as one whose owner is gone.
  if (kind_ == Kind::None) return " without an owner";
  if (!owner) return " of an owner that is gone";
  if (kind_ == Kind::Component) return " of " + static_cast<const Component*>(owner.get())->Describe();
  return " of " + static_cast<const Object*>(owner.get())->Path();
}

void ReportListenerFault(const ConnectionOwner& owner) {
  std::string line = "a listener" + owner.Describe() + " threw: " + Faults::CurrentExceptionText();
  if (World* world = World::Current()) {
    world->faults().Report(std::move(line));
  } else {
    Log("fault: " + line);
  }
}

}  // namespace platform::detail
