#pragma once

// Something in the street the player taps (a speech bubble over someone): its collider takes the
// pointer and a tap runs its actions. Unlike a zone it takes no floating marker and does not
// walk the character there; what it starts is up to its actions. Scripts reach it with a tap
// or the operation "Click".

#include "platform/action_list.h"
#include "platform/component.h"
#include "platform/type_registry.h"

namespace street {

class StreetTap : public platform::Component, public platform::PointerTarget {
 public:
  platform::ActionList onClick;

  void Click() { platform::RunActions(onClick); }
  void OnPointerClicked() override { Click(); }

  static void Describe(platform::TypeBuilder<StreetTap>& t) {
    t.Field("onClick", &StreetTap::onClick);
    t.Operation("Click", &StreetTap::Click);
  }
};

}  // namespace street
