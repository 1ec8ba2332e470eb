#pragma once

// The use button, on the worker's trigger area. Walking into a station asks it once whether it
// can be used now and shows the button if so; walking out hides it. A station that becomes
// usable while the worker already stands in it is offered only after leaving and coming back.
// Passers-by (tag "Passenger") are scenery: they neither offer nor take the station away.

#include "levels/interactable.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"

namespace levels {

class InteractionManager : public platform::Component {
 public:
  platform::ObjectRef interactButton;

  void Interact();
  IInteractable* current() const;

  void OnCreated() override;
  void OnDestroyed() override;
  void OnStarted() override;
  void OnTriggerEntered(platform::Collider& other) override;
  void OnTriggerExited(platform::Collider& other) override;

  static void Describe(platform::TypeBuilder<InteractionManager>& t) {
    t.Field("interactButton", &InteractionManager::interactButton);
    t.Operation("Interact", &InteractionManager::Interact);
  }

 private:
  void ShowButton(bool shown);
  platform::ObjectRef currentObject_;  // the object of the station in reach
};

// The first component of `object` that is a T, or null.
template <typename T>
T* FindInterface(const platform::Object& object);

}  // namespace levels

#include "platform/object.h"

template <typename T>
T* levels::FindInterface(const platform::Object& object) {
  for (const auto& c : object.components()) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}
