#pragma once

// The base of every component. The world calls the hooks below; their order is fixed:
//
//   created      once, when the component first sits on an object active in the hierarchy
//                (at load, or when its object is first switched on)
//   enabled      each time it becomes active and enabled (right after `created` the first time)
//   started      once, at the start of the first frame in which it is active and enabled
//   physics step every physics step (0.02 s of game time), after `started`
//   frame        every frame
//   late frame   every frame, after routines and animations
//   disabled     each time it stops being active and enabled
//   destroyed    once, when its object or itself is destroyed (after `disabled`)
//
// Within one phase, components are called in the order they were added to the world.

#include <memory>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/object_ref.h"
#include "platform/routine.h"
#include "platform/scheduler.h"

namespace platform {

class World;
struct TypeInfo;
class Collider;

class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Object& object() const { return *object_; }
  World& world() const;
  const TypeInfo& type() const { return *type_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object active in the hierarchy, and not being destroyed.
  bool activeAndEnabled() const;
  bool destroying() const { return destroying_; }
  bool started() const { return started_; }

  // Routines and timers owned by this component end when its object is switched off or
  // destroyed.
  RoutineHandle StartRoutine(Routine routine);
  TimerHandle After(double seconds, std::function<void()> action, TimeKind kind = TimeKind::Game);
  void StopAllRoutines();
  // "Path/Of/Object (TypeName)", for messages about this component.
  std::string Describe() const;
  // Stops game time until the hold is released or this component's object is destroyed.
  [[nodiscard]] TimeHold HoldTime(std::string reason);

  // Expires when this component is gone; signals watch it to end the connections it owns.
  std::weak_ptr<const Component> Watch() const;

  // Lifecycle hooks (see the order above).
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnStarted() {}
  virtual void OnPhysicsStep() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}

  // Contacts of trigger areas, delivered to both sides once per physics step.
  virtual void OnTriggerEntered(Collider&) {}
  virtual void OnTriggerExited(Collider&) {}
  // The object's picture entered or left the view of any camera.
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
  // The application window gained or lost the focus.
  virtual void OnFocusChanged(bool /*focused*/) {}

 private:
  friend class World;
  friend class SceneLoader;
  friend class ComponentLists;
  Object* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;        // `enabled` delivered and `disabled` not yet
  bool destroying_ = false;
  uint64_t order_ = 0;       // position in the world's call order
  mutable std::shared_ptr<const Component> watch_;  // made when first watched
};

// Something the pointer can press: a UI button, a collider with a handler. The world delivers
// press, release and click (a release over the thing that was pressed).
class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  virtual bool AcceptsPointer() const { return true; }
  virtual void OnPointerPressed() {}
  virtual void OnPointerReleased() {}
  virtual void OnPointerClicked() {}
};

}  // namespace platform
