#pragma once

// The pick-up button of the tool levels, on the worker's trigger area: walking onto a tool
// offers it (an arrow above it shows which), leaving it takes the offer away. Passers-by and
// tools other than the last one entered do not take it away.
//
// While the tutorial is pending only the tool the tutorial asks for is offered; which one that
// is, the tool asks itself (IPickable::OfferedInTutorial), since the tool kinds belong to their
// levels.

#include <cstdint>

#include "levels/interactable.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"
#include "tutorial/tutorial_steps.h"

namespace levels {

class PickManager : public platform::Component, public tutorial::TutorialStepUser {
 public:
  platform::ObjectRef interactButton;
  platform::ObjectRef arrow;
  int32_t myDialogueIndex = 3;
  int32_t currentTutPickIndex = 2;

  void Pick();

  void OnStarted() override;
  void OnTriggerEntered(platform::Collider& other) override;
  void OnTriggerExited(platform::Collider& other) override;
  std::vector<int32_t> TutorialSteps() const override { return {myDialogueIndex, currentTutPickIndex, 5}; }

  static void Describe(platform::TypeBuilder<PickManager>& t) {
    t.Field("interactButton", &PickManager::interactButton);
    t.Field("arrow", &PickManager::arrow);
    t.Field("myDialogueIndex", &PickManager::myDialogueIndex);
    t.Field("currentTutPickIndex", &PickManager::currentTutPickIndex);
    t.Operation("Pick", &PickManager::Pick);
  }

 private:
  void Show(bool shown);
  platform::ObjectRef current_;
  platform::ObjectRef last_;
};

}  // namespace levels
