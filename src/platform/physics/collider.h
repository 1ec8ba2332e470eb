#pragma once

// What every trigger area has in common, whether flat (the street, the workplaces) or deep (the
// dog runner's zones).
//
// Contact rules, kept by the physics system once per physics step:
// - Two colliders meet when they are both flat or both deep, overlap (touching edges do not
//   count), at least one of them is a trigger, and they do not belong to the same body (the same
//   object, or objects below the same Body2D).
// - A new contact delivers `OnTriggerEntered(other)` to every active component of the first
//   collider's object, then of the second's; an ended contact delivers `OnTriggerExited` the same
//   way. Ended contacts of a step are delivered before new ones: ended ones in the order they
//   began, new ones by the world order of their first and then second collider (the order in
//   which colliders joined the world), so runs repeat exactly.
// - A side that a handler switches off before it heard the enter hears no exit either.
// - A collider that is switched off or destroyed while in contact ends its contacts at once and
//   only the other side hears `OnTriggerExited`: the side going away is already leaving the game
//   and its own components may be half switched off. It meets again, with a fresh enter, on the
//   first step after it is switched on. A collider destroyed during the frame leaves the same
//   way at the next physics step, or when it goes at the end of the frame.
// - Only physics steps change contacts, so with the time scale at 0 nobody enters or leaves by
//   moving; switching a collider off still ends its contacts.
// - Boxes follow world position and world scale; rotation is not applied (trigger areas are
//   never turned).

#include "platform/component.h"
#include "platform/type_registry.h"

namespace platform {

class Collider : public Component {
 public:
  // Trigger areas report contacts; two plain colliders pass each other silently.
  bool isTrigger = false;

  // Deep colliders take part in the 3D contacts, flat ones in the 2D contacts.
  virtual bool deep() const = 0;
  // Overlap with another collider of the same depth.
  virtual bool Overlaps(const Collider& other) const = 0;

  void OnEnabled() override;
  void OnDisabled() override;

  template <typename T>
  static void DescribeBase(TypeBuilder<T>& t) {
    t.Field("isTrigger", &Collider::isTrigger);
  }
};

}  // namespace platform
