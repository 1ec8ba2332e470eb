#pragma once

// The counter where new packages appear. Each time the worker is ready for a new order it draws
// one from its catalogue by the entries' weights (while the tutorial is pending, the tutorial's
// packages in their order instead) into its one package object, with the entry's pay. The worker
// takes it with the use button when empty-handed.

#include <cstdint>

#include "levels/game_item.h"
#include "levels/interactable.h"
#include "levels/items.h"
#include "levels/player.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/render/sprite_renderer.h"
#include "platform/type_registry.h"
#include "tutorial/tutorial_steps.h"

namespace levels {

class Order : public platform::Component, public IInteractable, public tutorial::TutorialStepUser {
 public:
  conversation::AudioDialogueType dialogueType = conversation::AudioDialogueType::itemRecieved;
  platform::ComponentRef<Items> tutItems;
  platform::ComponentRef<Player> player;
  platform::ComponentRef<Items> items;
  platform::ComponentRef<GameItem> item;
  platform::ComponentRef<platform::SpriteRenderer> orderItemSprite;
  int32_t myDialogueIndex = 3;
  int32_t currentTutItemIndex = 0;

  void SelectAnItem();
  void SetupItem(int32_t index);
  void SetupTutItem(int32_t index);

  bool CanInteract() override;
  void OnInteract() override;
  std::vector<int32_t> TutorialSteps() const override;

  void OnCreated() override;
  void OnDestroyed() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnStarted() override;

  static void Describe(platform::TypeBuilder<Order>& t) {
    t.Field("dialogueType", &Order::dialogueType);
    t.Field("tutItems", &Order::tutItems);
    t.Field("player", &Order::player);
    t.Field("items", &Order::items);
    t.Field("item", &Order::item);
    t.Field("orderItemSprite", &Order::orderItemSprite);
    t.Field("myDialogueIndex", &Order::myDialogueIndex);
    t.Field("currentTutItemIndex", &Order::currentTutItemIndex);
    t.Operation("SelectAnItem", &Order::SelectAnItem);
  }

 private:
  void Setup(const ItemProperties& entry);
  platform::Connection delivered_;
};

}  // namespace levels
