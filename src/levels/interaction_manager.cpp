/*
 * Keeps a reference to the one station object in reach and drives the use button from it. Entering
 * a station's trigger sets the reference; Interact calls that station's OnInteract, then clears
 * the reference and hides the button, so another use needs a new trigger entry. The station
 * interface is looked up on the held object at each use, and the object's name is published as a
 * world state.
 */
#include "levels/interaction_manager.h"

#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/state_name.h"
#include "platform/world.h"

namespace levels {

KUCHEH_COMPONENT(InteractionManager);

namespace {
constexpr const char* kPassengerTag = "Passenger";
}

void InteractionManager::OnCreated() {
  world().states().Register("level.station", [this] { return platform::NameOrNull(currentObject_.Get()); }, this);
}

// The registered lambda captures this, so it must not outlive the component.
void InteractionManager::OnDestroyed() { world().states().Unregister("level.station", this); }

void InteractionManager::OnStarted() { ShowButton(false); }

IInteractable* InteractionManager::current() const {
  platform::Object* o = currentObject_.Get();
  return o ? FindInterface<IInteractable>(*o) : nullptr;
}

void InteractionManager::ShowButton(bool shown) {
  if (auto* button = interactButton.Get()) button->SetActive(shown);
}

void InteractionManager::OnTriggerEntered(platform::Collider& other) {
  if (other.object().tag() == kPassengerTag) return;
  IInteractable* station = FindInterface<IInteractable>(other.object());
  if (!station) {
    currentObject_ = platform::ObjectRef();
    return;
  }
  // Set even when the station refuses, so current() and the level.station state name it although
  // the button is not shown for it.
  currentObject_ = platform::ObjectRef(&other.object());
  const bool usable = station->CanInteract();
  platform::Log(std::string("Interact: ") + (usable ? "True" : "False"));
  if (usable) ShowButton(true);
}

void InteractionManager::OnTriggerExited(platform::Collider& other) {
  if (other.object().tag() == kPassengerTag) return;
  if (auto* cancable = FindInterface<IInteractCancable>(other.object())) cancable->OnCancleInteraction();
  if (currentObject_.Get()) {
    currentObject_ = platform::ObjectRef();
    ShowButton(false);
  }
}

void InteractionManager::Interact() {
  IInteractable* station = current();
  if (!station) return;
  station->OnInteract();
  currentObject_ = platform::ObjectRef();
  ShowButton(false);
}

}  // namespace levels
