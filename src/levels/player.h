#pragma once

// The worker of a package level. Empty-handed or carrying one package; the worker's animation
// draws the carried package ("Carry"), so the package's own picture is hidden meanwhile. When
// the worker is ready for a new order (a package delivered, found dangerous or dropped at a
// wrong shelf), OnItemDelivered tells the counter to draw one.

#include <cstdint>

#include "conversation/player_audio.h"
#include "economy/player_wallet.h"
#include "levels/game_item.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/signal.h"
#include "platform/render/sprite_renderer.h"
#include "platform/type_registry.h"

namespace platform {
class Animator;
}

namespace levels {

class Player : public platform::Component {
 public:
  platform::ObjectRef dialogueCloud;
  platform::ComponentRef<conversation::PlayerAudio> playerAudio;
  platform::ComponentRef<GameItem> currentItem;
  // The package in the worker's arms; the animation shows it while carrying.
  platform::ComponentRef<platform::SpriteRenderer> carriedItemSprite;
  platform::Signal<> OnItemDelivered;

  void SetupItem(GameItem* newItem);
  GameItem* GetCurrentItem() const { return currentItem.Get(); }
  bool HasItem() const { return currentItem.Get() != nullptr; }
  virtual void CallForNewOrder();
  void IncreaseCoins();
  void GivePackage();
  void SetAnimatorDirtyParameter(bool isDirty);
  void PlayDialogue(conversation::AudioDialogueType dialogueType);

  // The round's wallet, found on the worker's object when the worker starts.
  economy::PlayerWallet* playerWallet() const { return playerWallet_.Get(); }

  void OnCreated() override;
  void OnDestroyed() override;
  void OnStarted() override;
  void OnLateFrame() override;

  static void Describe(platform::TypeBuilder<Player>& t) { DescribeBase(t); }
  // A level's own worker (the laundry's) lists the worker's fields through this.
  template <typename T>
  static void DescribeBase(platform::TypeBuilder<T>& t) {
    t.Field("dialogueCloud", &Player::dialogueCloud);
    t.Field("playerAudio", &Player::playerAudio);
    t.Field("carriedItemSprite", &Player::carriedItemSprite);
    t.Operation("CallForNewOrder", &Player::CallForNewOrder);
    t.Operation("GivePackage", &Player::GivePackage);
    t.Operation("SetAnimatorDirtyParameter", &Player::SetAnimatorDirtyParameter);
  }

 private:
  platform::Animator* animator() const;
  platform::ComponentRef<platform::Animator> animator_;
  platform::ComponentRef<economy::PlayerWallet> playerWallet_;
};

}  // namespace levels
