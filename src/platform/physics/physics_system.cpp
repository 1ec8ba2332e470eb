/*
 * Keeps the list of current contacts and turns its changes into enter and exit calls. A step lets
 * go of colliders being destroyed, moves the bodies, tests the pairs, updates the list from the
 * result and only then calls handlers. Switching a collider off edits the same list at once, even
 * from inside a handler, so deliveries walk copies and look a new contact up again before each
 * side hears of it. Hit testing stands apart and uses no contacts.
 */
#include "platform/physics/physics_system.h"

#include <algorithm>

#include "platform/camera/camera.h"
#include "platform/clock.h"
#include "platform/physics/body_2d.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/collider.h"

namespace platform {

KUCHEH_ENGINE_SYSTEM(PhysicsSystem, 10);

namespace {

// The object of the nearest body at or above `o`; colliders sharing one never meet.
const Object* BodyOf(const Object& o) {
  for (const Object* p = &o; p; p = p->parent()) {
    if (p->GetComponent<Body2D>()) return p;
  }
  return nullptr;
}

}  // namespace

void PhysicsSystem::ColliderSwitchedOn(Collider& collider) { live_.insert(&collider); }

// The collider and its contacts are gone from both lists before a handler runs. A handler may
// switch off further colliders and change contacts_ again, which is why the loop walks a local
// copy.
void PhysicsSystem::ColliderSwitchedOff(Collider& collider) {
  live_.erase(&collider);
  std::vector<Contact> ended;
  std::erase_if(contacts_, [&](const Contact& c) {
    if (c.first != &collider && c.second != &collider) return false;
    ended.push_back(c);
    return true;
  });
  for (const Contact& c : ended) {
    const bool otherIsFirst = c.second == &collider;
    Collider* other = otherIsFirst ? c.first : c.second;
    // An earlier handler in this loop may have switched the other side off, and a side that has
    // not heard the enter must not hear an exit.
    if (!Live(other) || !(otherIsFirst ? c.firstHeard : c.secondHeard)) continue;
    ForEachActiveComponent(other->object(), [&](Component& target) { target.OnTriggerExited(collider); });
  }
}

// A pair is stored in one order only, so both orders are tried.
bool PhysicsSystem::InContact(const Collider& a, const Collider& b) const {
  return std::any_of(contacts_.begin(), contacts_.end(), [&](const Contact& c) {
    return (c.first == &a && c.second == &b) || (c.first == &b && c.second == &a);
  });
}

std::vector<Collider*> PhysicsSystem::Participants(World& world) const {
  std::vector<Collider*> out;
  for (Collider* c : world.FindComponents<Collider>()) {
    // Colliders added during this frame join from the next one, like every other component.
    if (c->activeAndEnabled() && c->started() && Live(c)) out.push_back(c);
  }
  return out;
}

bool PhysicsSystem::Meet(const Collider& a, const Collider& b) {
  if (a.deep() != b.deep()) return false;
  if (!a.isTrigger && !b.isTrigger) return false;
  if (&a.object() == &b.object()) return false;
  const Object* body = BodyOf(a.object());
  // Without the null test, two objects with no body above them would both yield null, count as one
  // body and never meet.
  if (body && body == BodyOf(b.object())) return false;
  return a.Overlaps(b);
}

std::vector<PhysicsSystem::Contact>::iterator PhysicsSystem::Find(const Contact& contact) {
  return std::find_if(contacts_.begin(), contacts_.end(), [&](const Contact& c) { return c.Same(contact); });
}

bool PhysicsSystem::Holds(const std::vector<Contact>& list, const Contact& contact) {
  return std::any_of(list.begin(), list.end(), [&](const Contact& c) { return c.Same(contact); });
}

void PhysicsSystem::DeliverEnter(const Contact& contact) {
  // A handler of an earlier contact may have switched either side off in the meantime, which
  // ended this contact too.
  auto it = Find(contact);
  if (it == contacts_.end()) return;
  // Set before the handlers run: if one of them switches the second collider off, the first side
  // has begun to hear the enter and so gets its exit.
  it->firstHeard = true;
  ForEachActiveComponent(contact.first->object(), [&](Component& t) { t.OnTriggerEntered(*contact.second); });
  // The handlers may have changed contacts_ and made the iterator invalid. If the contact ended
  // meanwhile, the second side hears nothing of it.
  it = Find(contact);
  if (it == contacts_.end()) return;
  it->secondHeard = true;
  ForEachActiveComponent(contact.second->object(), [&](Component& t) { t.OnTriggerEntered(*contact.first); });
}

void PhysicsSystem::DeliverExit(const Contact& contact) {
  if (contact.firstHeard && Live(contact.first)) {
    ForEachActiveComponent(contact.first->object(), [&](Component& t) { t.OnTriggerExited(*contact.second); });
  }
  if (contact.secondHeard && Live(contact.second)) {
    ForEachActiveComponent(contact.second->object(), [&](Component& t) { t.OnTriggerExited(*contact.first); });
  }
}

void PhysicsSystem::AfterPhysicsStep(World& world) {
  // A collider destroyed this frame leaves now, by the switched-off rule, rather than at the end
  // of the frame when its object is gone.
  std::vector<Collider*> leaving;
  for (const Contact& c : contacts_) {
    for (Collider* side : {c.first, c.second}) {
      if (side->destroying() && std::find(leaving.begin(), leaving.end(), side) == leaving.end()) leaving.push_back(side);
    }
  }
  // Done after the walk because this call erases from contacts_. Each collider was gathered once,
  // even if it had several contacts.
  for (Collider* c : leaving) ColliderSwitchedOff(*c);

  const auto step = static_cast<float>(Clock::kPhysicsStep);
  for (Body2D* body : world.FindComponents<Body2D>()) {
    if (body->activeAndEnabled() && body->started()) body->Step(step);
  }

  const std::vector<Collider*> colliders = Participants(world);
  std::vector<Contact> now;
  // Starting j after i tests each pair once and makes the earlier collider the first side. The
  // work grows with the square of the count: 40 colliders make 780 pairs.
  for (size_t i = 0; i < colliders.size(); ++i) {
    for (size_t j = i + 1; j < colliders.size(); ++j) {
      if (Meet(*colliders[i], *colliders[j])) now.push_back({colliders[i], colliders[j]});
    }
  }
  // Compares old and new both ways. With A-B and A-C stored and A-C and B-C found now, A-B has
  // ended and B-C has begun, while A-C stays in place and keeps its heard flags.
  std::vector<Contact> ended, begun;
  for (const Contact& c : contacts_) {
    if (!Holds(now, c)) ended.push_back(c);
  }
  for (const Contact& c : now) {
    if (!Holds(contacts_, c)) begun.push_back(c);
  }
  std::erase_if(contacts_, [&](const Contact& c) { return Holds(ended, c); });
  // Must come before the deliveries: DeliverEnter skips a contact it cannot find in contacts_, and
  // handlers that ask InContact get the state after this step.
  contacts_.insert(contacts_.end(), begun.begin(), begun.end());

  for (const Contact& c : ended) DeliverExit(c);
  for (const Contact& c : begun) DeliverEnter(c);
}

// Null without a main camera, or when no box under the point accepts the pointer.
Object* PhysicsSystem::HitTest(World& world, Vec2 screen) {
  Camera* camera = Camera::Main(world);
  if (!camera) return nullptr;
  const Vec3 point = camera->ScreenToWorld({screen.x, screen.y, 0});
  Object* best = nullptr;
  float bestZ = 0;
  for (Collider* c : world.FindComponents<Collider>()) {
    auto* box = dynamic_cast<BoxCollider2D*>(c);
    if (!box || !box->activeAndEnabled() || !box->WorldRect().Contains({point.x, point.y})) continue;
    Object& o = box->object();
    const bool wantsPointer = std::any_of(o.components().begin(), o.components().end(), [](const auto& comp) {
      auto* target = dynamic_cast<const PointerTarget*>(comp.get());
      return target && comp->activeAndEnabled() && target->AcceptsPointer();
    });
    // A box whose object has no willing, active pointer target is passed over, so it does not
    // block one behind it.
    if (!wantsPointer) continue;
    const float z = o.WorldPosition().z;
    // The highest z wins, and on a tie the later collider: with z values 1, 3 and 3 the third is
    // returned.
    if (!best || z >= bestZ) {
      best = &o;
      bestZ = z;
    }
  }
  return best;
}

}  // namespace platform
