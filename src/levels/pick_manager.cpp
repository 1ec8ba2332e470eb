/*
 * Offers the worker the pickable object whose trigger he last entered. OnTriggerEntered remembers
 * it and shows the button and the arrow, Pick passes the press on to the object, and leaving or
 * picking clears the offer.
 */
#include "levels/pick_manager.h"

#include "levels/interaction_manager.h"
#include "tutorial/tutorial_pending.h"
#include "platform/physics/collider.h"
#include "platform/world.h"
#include "tutorial/tut_manager.h"

namespace levels {

KUCHEH_COMPONENT(PickManager);

void PickManager::OnStarted() { Show(false); }

void PickManager::Show(bool shown) {
  if (auto* button = interactButton.Get()) button->SetActive(shown);
  if (auto* a = arrow.Get()) a->SetActive(shown);
}

void PickManager::OnTriggerEntered(platform::Collider& other) {
  IPickable* pickable = FindInterface<IPickable>(other.object());
  if (!pickable) return;
  current_ = platform::ObjectRef(&other.object());
  last_ = current_;
  if (tutorial::IsTutorialPending(world())) {
    // The object is already remembered, but one not offered in the tutorial does not bring up the
    // button.
    if (!pickable->OfferedInTutorial()) return;
    if (auto* tut = tutorial::TutManager::Instance()) {
      tut->TutIsDone(currentTutPickIndex);
      tut->ShowNextText();
    }
  }
  Show(true);
  if (auto* a = arrow.Get()) {
    const platform::Vec3 tool = other.object().WorldPosition();
    // The arrow moves over the tool in x and z and keeps its own height.
    platform::Vec3 place = a->WorldPosition();
    place.x = tool.x;
    place.z = tool.z;
    a->SetWorldPosition(place);
  }
}

void PickManager::OnTriggerExited(platform::Collider& other) {
  if (other.object().tag() == "Passenger") return;
  // Triggers can overlap: after entering A and then B, leaving A must not withdraw the offer of B.
  if (!FindInterface<IPickable>(other.object()) || &other.object() != last_.Get()) return;
  current_ = platform::ObjectRef();
  Show(false);
}

void PickManager::Pick() {
  if (platform::Object* o = current_.Get()) {
    if (IPickable* pickable = FindInterface<IPickable>(*o)) pickable->Pick();
  }
  if (tutorial::IsTutorialPending(world())) {
    if (auto* tut = tutorial::TutManager::Instance()) tut->TutIsDone(myDialogueIndex);
  }
  myDialogueIndex = 5;
  currentTutPickIndex = 5;
  // Forgetting the object makes a second press pick nothing until a trigger is entered again.
  current_ = platform::ObjectRef();
  Show(false);
}

}  // namespace levels
