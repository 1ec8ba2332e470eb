#include "platform/signal.h"

#include "platform/component.h"
#include "platform/object.h"

namespace platform::detail {

ConnectionOwner::ConnectionOwner(const Component& component) : kind_(Kind::Component), watch_(component.Watch()) {}

ConnectionOwner::ConnectionOwner(const Object& object) : kind_(Kind::Object), watch_(object.Watch()) {}

bool ConnectionOwner::Gone() const {
  if (kind_ == Kind::None) return false;
  const std::shared_ptr<const void> owner = watch_.lock();
  if (!owner) return true;
  // A component is marked as destroying when it or its object is asked to go.
  if (kind_ == Kind::Component) return static_cast<const Component*>(owner.get())->destroying();
  return static_cast<const Object*>(owner.get())->destroying();
}

}  // namespace platform::detail
