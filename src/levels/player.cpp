/*
 * Keeps track of what the worker carries and shows it: the item given to SetupItem stays current
 * with its own sprite hidden, while each late frame copies its picture to the sprite in the arms.
 * CallForNewOrder ends the carry and raises OnItemDelivered. IncreaseCoins reads the carried item,
 * so it has to run before CallForNewOrder clears it. Three registered states expose the carried
 * type, the worker's x and the round's coins.
 */
#include "levels/player.h"

#include "platform/log.h"
#include "platform/animation/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/object.h"
#include "platform/world.h"

namespace levels {

KUCHEH_COMPONENT(Player);

namespace {

// Null for empty hands. A type past the end of the name table comes out as its number: with three
// names, type 2 gives the third name and type 5 gives 5.
platform::Json CarriedType(const GameItem* item) {
  if (!item) return platform::Json();
  const auto names = platform::EnumNames<ItemType>::Get();
  const auto index = static_cast<size_t>(item->Type());
  return index < names.size() ? platform::Json(names[index]) : platform::Json(static_cast<int64_t>(index));
}

}  // namespace

void Player::OnCreated() {
  animator_ = platform::ComponentRef<platform::Animator>(object().GetComponentInChildren<platform::Animator>());
  // The callbacks hold a bare this, so OnDestroyed has to unregister each of these names.
  world().states().Register("level.carrying", [this] { return CarriedType(GetCurrentItem()); }, this);
  world().states().Register("level.workerX", [this] { return platform::Json(static_cast<double>(object().WorldPosition().x)); }, this);
  world().states().Register("level.coins", [this] {
    // The wallet is looked up in OnStarted, so the state is null until then.
    const economy::PlayerWallet* wallet = playerWallet();
    return wallet ? platform::Json(static_cast<int64_t>(wallet->roundIncome)) : platform::Json();
  }, this);
}

void Player::OnDestroyed() {
  world().states().Unregister("level.carrying", this);
  world().states().Unregister("level.coins", this);
  world().states().Unregister("level.workerX", this);
}

void Player::OnStarted() {
  playerWallet_ = platform::ComponentRef<economy::PlayerWallet>(object().GetComponent<economy::PlayerWallet>());
}

platform::Animator* Player::animator() const { return animator_.Get(); }

void Player::SetupItem(GameItem* newItem) {
  if (auto* a = animator()) {
    a->SetTrigger("Pick");
    a->SetBool("Carry", true);
  }
  currentItem = platform::ComponentRef<GameItem>(newItem);
  if (newItem) newItem->ShowSprite(false);
}

// Changes the animation and nothing else; the item stays current until CallForNewOrder.
void Player::GivePackage() {
  if (auto* a = animator()) {
    a->SetTrigger("Give");
    a->SetBool("Carry", false);
  }
}

void Player::CallForNewOrder() {
  if (auto* cloud = dialogueCloud.Get()) cloud->SetActive(false);
  if (GameItem* item = GetCurrentItem()) item->object().SetActive(false);
  currentItem = platform::ComponentRef<GameItem>();
  // Raised after the item is cleared, so a listener that hands over the next item at once does not
  // have it wiped.
  OnItemDelivered.Raise();
}

void Player::IncreaseCoins() {
  GameItem* item = GetCurrentItem();
  if (!item) return;
  if (economy::PlayerWallet* wallet = playerWallet()) {
    wallet->IncreaseCoins(item->CoinAmount());
  } else {
    platform::Log("Player: " + Component::Describe() + " has no wallet; " + std::to_string(item->CoinAmount()) + " coins are lost");
  }
}

// The carried package is drawn in the worker's arms with the package's own picture, which a
// security check may change while it is carried.
void Player::OnLateFrame() {
  auto* carried = carriedItemSprite.Get();
  if (!carried) return;
  GameItem* item = GetCurrentItem();
  if (!item) return;
  if (auto* own = item->object().GetComponent<platform::SpriteRenderer>(); own && own->sprite != carried->sprite) {
    carried->SetSprite(own->sprite);
  }
}

void Player::PlayDialogue(conversation::AudioDialogueType dialogueType) {
  if (auto* audio = playerAudio.Get()) audio->PlayDialogue(dialogueType);
}

void Player::SetAnimatorDirtyParameter(bool isDirty) {
  if (auto* a = animator()) a->SetBool("Dirty", isDirty);
}

}  // namespace levels
