#pragma once

// A shelf that takes one kind of package. The worker walking up to it with a package sees its
// label turn green (the right shelf) or red; the use button hands the package over either way.
// The right kind is paid; a wrong one shows the red cross for two seconds and pays nothing, and
// the package is gone all the same. While the tutorial is pending the shelf refuses (offers no
// button for) any package but its own kind.

#include <cstdint>

#include "levels/error_sprite.h"
#include "levels/interactable.h"
#include "levels/item_type.h"
#include "levels/player.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/render/sprite_renderer.h"
#include "platform/type_registry.h"
#include "tutorial/tutorial_steps.h"

namespace levels {

class ItemReciever : public platform::Component,
                     public IInteractable,
                     public IInteractCancable,
                     public tutorial::TutorialStepUser {
 public:
  // The label's tints, from the game's palette: the street's leaf green for the right shelf, the
  // brick for a wrong one; untinted otherwise.
  static constexpr platform::Color kRightTint{0x5E / 255.0f, 0x8B / 255.0f, 0x62 / 255.0f, 1};
  static constexpr platform::Color kWrongTint{0xE7 / 255.0f, 0x6F / 255.0f, 0x51 / 255.0f, 1};
  static constexpr platform::Color kPlainTint{1, 1, 1, 1};

  conversation::AudioDialogueType dialogueType = conversation::AudioDialogueType::itemDelivered;
  ItemType recieveItemType = ItemType::type1;
  platform::ComponentRef<Player> player;
  platform::ComponentRef<platform::SpriteRenderer> labelWindow;
  platform::ObjectRef errorSprite;
  platform::ComponentRef<GameItem> playerCurrentItem;
  int32_t myDialogueIndex = 4;
  int32_t mySecondDialogueIndex = 8;

  bool CanInteract() override;
  void OnInteract() override;
  void OnCancleInteraction() override;
  // Only a shelf of its own kind moves the tutorial on: the second kind's shelf by its two
  // authored steps, the third kind's by steps 3 and 4.
  std::vector<int32_t> TutorialSteps() const override;

  static void Describe(platform::TypeBuilder<ItemReciever>& t) {
    t.Field("dialogueType", &ItemReciever::dialogueType);
    t.Field("recieveItemType", &ItemReciever::recieveItemType);
    t.Field("player", &ItemReciever::player);
    t.Field("labelWindow", &ItemReciever::labelWindow);
    t.Field("errorSprite", &ItemReciever::errorSprite);
    t.Field("myDialogueIndex", &ItemReciever::myDialogueIndex);
    t.Field("mySecondDialogueIndex", &ItemReciever::mySecondDialogueIndex);
  }

 private:
  void Tint(platform::Color colour);
  ErrorFlash error_;
};

}  // namespace levels
