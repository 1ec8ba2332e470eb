/*
 * While enabled, listens for the player's deliveries and answers each by drawing the next order.
 */
#include "levels/order_counter.h"

#include "platform/world.h"
#include "tutorial/tut_manager.h"
#include "tutorial/tutorial_pending.h"

namespace levels {

void OrderCounter::OnEnabled() {
  if (Player* p = player.Get()) delivered_ = p->OnItemDelivered.Connect(*this, [this] { SelectAnItem(); });
}

void OrderCounter::OnDisabled() { delivered_.Disconnect(); }

// Asking has a side effect: for an empty-handed worker in a pending tutorial, it also shows the
// next text.
bool OrderCounter::CanInteract() {
  Player* p = player.Get();
  if (!p || p->HasItem()) return false;
  if (tutorial::IsTutorialPending(world())) {
    if (auto* tut = tutorial::TutManager::Instance()) tut->ShowNextText();
  }
  return true;
}

}  // namespace levels
