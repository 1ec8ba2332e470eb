#pragma once

// Moves bodies and keeps trigger contacts once per physics step (the rules are in collider.h),
// and finds which flat collider the pointer is over.
//
// Pointer hits: the screen position is turned into the world through the main camera; the hit
// is the collider containing the point whose object has an active component that accepts the
// pointer. When several do, the one with the highest world z wins, and among equal z the one
// that joined the world last (it was placed over the others).

#include <unordered_set>
#include <vector>

#include "platform/world.h"

namespace platform {

class Collider;

class PhysicsSystem : public EngineSystem {
 public:
  void AfterPhysicsStep(World& world) override;
  Object* HitTest(World& world, Vec2 screen) override;

  // Colliders report here when they start and stop taking part.
  void ColliderSwitchedOn(Collider& collider);
  void ColliderSwitchedOff(Collider& collider);

  bool InContact(const Collider& a, const Collider& b) const;
  size_t contactCount() const { return contacts_.size(); }

 private:
  struct Contact {
    Collider* first;  // joined the world before `second`
    Collider* second;
    // Whether each side has heard the enter; only a side that heard it hears the exit.
    bool firstHeard = false;
    bool secondHeard = false;
    bool Same(const Contact& o) const { return first == o.first && second == o.second; }
  };
  std::vector<Contact>::iterator Find(const Contact& contact);
  static bool Holds(const std::vector<Contact>& list, const Contact& contact);
  std::vector<Collider*> Participants(World& world) const;
  static bool Meet(const Collider& a, const Collider& b);
  bool Live(const Collider* c) const { return live_.count(c) > 0; }
  void DeliverEnter(const Contact& contact);
  void DeliverExit(const Contact& contact);

  std::unordered_set<const Collider*> live_;
  std::vector<Contact> contacts_;  // in the order they began
};

}  // namespace platform
