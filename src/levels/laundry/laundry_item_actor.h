#pragma once

// A machine of the laundry, doing one treatment (wash, dry clean, sew). The worker brings the
// garment; the machine holds the worker, works the garment for a second with its sound and
// filling bar, gives it back and ticks that treatment in the order panel. The machine that does
// a garment's last needed treatment labels it: a shelf's kind drawn from its catalogue, shown in
// the label bubble, with that label's pay added. A garment the machine was not asked for costs
// the same second and changes nothing; a labelled garment is refused. While the tutorial is
// pending a machine refuses a garment that does not need it and the label is the catalogue's
// first.

#include <cstdint>
#include <string>
#include <vector>

#include "conversation/player_audio.h"
#include "levels/interactable.h"
#include "levels/items.h"
#include "levels/laundry/laundry_action_type.h"
#include "levels/laundry/laundry_game_item.h"
#include "levels/laundry/order_sprite.h"
#include "levels/mover.h"
#include "levels/player.h"
#include "platform/audio/audio_player.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scheduler.h"
#include "platform/type_registry.h"
#include "platform/ui/image.h"
#include "tutorial/tutorial_steps.h"

namespace levels {

class LaundryItemActor : public platform::Component,
                         public IInteractable,
                         public IInteractCancable,
                         public tutorial::TutorialStepUser {
 public:
  static constexpr double kTreatmentSeconds = 1.0;
  static constexpr double kReleaseSeconds = 0.25;

  conversation::AudioDialogueType dialogueType = conversation::AudioDialogueType::itemStartInspecting;
  platform::ComponentRef<platform::AudioPlayer> soundSource;
  std::vector<platform::ComponentRef<OrderSprite>> allOrderSprites;
  LaundryActionType actionType = LaundryActionType::wash;
  platform::ComponentRef<Items> actorItems;  // the delivery labels
  platform::ComponentRef<Player> player;
  platform::ObjectRef fillBar;
  std::string idleSprite;
  std::string workSprite;
  platform::ComponentRef<platform::SpriteRenderer> itemSpriteRenderer;
  platform::ObjectRef itemDialogueBubble;
  platform::ObjectRef itemCheckPos;
  platform::ComponentRef<platform::Image> interactionButtonImage;
  std::string actionIcon;
  std::string interactIcon;
  platform::ComponentRef<LaundryGameItem> playerCurrentItem;
  platform::ComponentRef<platform::SpriteRenderer> mySprite;
  platform::ComponentRef<platform::SpriteRenderer> itemBubbleSprite;
  platform::ComponentRef<Mover> mover;
  bool canSelectNewItem = false;
  int32_t myDialogueIndex = 4;

  bool CanInteract() override;
  void OnInteract() override;
  void OnCancleInteraction() override;
  std::vector<int32_t> TutorialSteps() const override { return {myDialogueIndex}; }
  bool working() const { return working_; }

  void OnStarted() override;

  static void Describe(platform::TypeBuilder<LaundryItemActor>& t) {
    t.Field("dialogueType", &LaundryItemActor::dialogueType);
    t.Field("soundSource", &LaundryItemActor::soundSource);
    t.Field("allOrderSprites", &LaundryItemActor::allOrderSprites);
    t.Field("actionType", &LaundryItemActor::actionType);
    t.Field("actorItems", &LaundryItemActor::actorItems);
    t.Field("player", &LaundryItemActor::player);
    t.Field("fillBar", &LaundryItemActor::fillBar);
    t.AssetField("idleSprite", &LaundryItemActor::idleSprite, {""});
    t.AssetField("workSprite", &LaundryItemActor::workSprite, {""});
    t.Field("itemSpriteRenderer", &LaundryItemActor::itemSpriteRenderer);
    t.Field("itemDialogueBubble", &LaundryItemActor::itemDialogueBubble);
    t.Field("itemCheckPos", &LaundryItemActor::itemCheckPos);
    t.Field("interactionButtonImage", &LaundryItemActor::interactionButtonImage);
    t.AssetField("actionIcon", &LaundryItemActor::actionIcon, {""});
    t.AssetField("interactIcon", &LaundryItemActor::interactIcon, {""});
    t.Field("mover", &LaundryItemActor::mover);
    t.Field("myDialogueIndex", &LaundryItemActor::myDialogueIndex);
  }

 private:
  LaundryGameItem* NoteCarried();
  platform::Routine Treat(platform::ComponentRef<LaundryGameItem> garment);
  void Label(LaundryGameItem& garment);
  void TickOrder();
  bool working_ = false;
};

}  // namespace levels
