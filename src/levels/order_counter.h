#pragma once

// What the levels' counters (the packages' Order, the laundry's LaundryOrder) share: the worker
// may take what the counter holds when empty-handed, every delivery calls the counter's next
// order, and a waiting tutorial shows its next text when the worker steps up and moves on by
// the counter's step when he takes the piece. What an order is, and how it is handed over, is
// the counter's own.

#include <cstdint>
#include <vector>

#include "levels/interactable.h"
#include "levels/player.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "tutorial/tutorial_steps.h"

namespace levels {

class OrderCounter : public platform::Component, public IInteractable, public tutorial::TutorialStepUser {
 public:
  conversation::AudioDialogueType dialogueType = conversation::AudioDialogueType::itemRecieved;
  platform::ComponentRef<Player> player;
  int32_t myDialogueIndex = 3;

  // Draws the next order into the counter's piece.
  virtual void SelectAnItem() = 0;

  bool CanInteract() override;
  std::vector<int32_t> TutorialSteps() const override { return {myDialogueIndex}; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  platform::Connection delivered_;
};

}  // namespace levels
