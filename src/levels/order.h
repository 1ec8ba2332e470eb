#pragma once

// The counter where new packages appear. Each time the worker is ready for a new order it draws
// one from its catalogue by the entries' weights (while the tutorial is pending, the tutorial's
// packages in their order instead) into its one package object, with the entry's pay. The worker
// takes it with the use button when empty-handed.

#include <cstdint>

#include "levels/game_item.h"
#include "levels/items.h"
#include "levels/order_counter.h"
#include "platform/object_ref.h"
#include "platform/render/sprite_renderer.h"
#include "platform/type_registry.h"

namespace levels {

class Order : public OrderCounter {
 public:
  platform::ComponentRef<Items> tutItems;
  platform::ComponentRef<Items> items;
  platform::ComponentRef<GameItem> item;
  platform::ComponentRef<platform::SpriteRenderer> orderItemSprite;
  int32_t currentTutItemIndex = 0;

  void SelectAnItem() override;
  void SetupItem(int32_t index);
  void SetupTutItem(int32_t index);

  void OnInteract() override;

  void OnCreated() override;
  void OnDestroyed() override;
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
};

}  // namespace levels
