#pragma once

// A garment of the laundry: a package that also lists the treatments it still needs. It has no
// shelf (`type` none) until its last treatment is done and a machine labels it with a shelf's
// kind. The counter sets the one garment object up again for every customer, in one of two
// looks; the worker's animation draws the carried garment in the same look ("Shirt2").

#include <string>
#include <vector>

#include "levels/game_item.h"
#include "levels/laundry/laundry_action_type.h"
#include "platform/animation/animator.h"
#include "platform/object_ref.h"
#include "platform/render/sprite_renderer.h"
#include "platform/type_registry.h"

namespace levels {

class LaundryGameItem : public GameItem {
 public:
  std::vector<LaundryActionType> laundryActionsTypes;  // the treatments still to do
  platform::ObjectRef dialogueCloud;                   // the label bubble
  platform::ComponentRef<platform::SpriteRenderer> spriteRenderer;
  std::vector<std::string> shirtSprites;               // the two looks
  platform::ComponentRef<platform::Animator> playerAnimator;

  // Ready for a new customer: unscaled, no label bubble, on the counter, no kind, nothing to do.
  void Reset();
  // Look `shirtNumber` (0 or 1) for the garment and for the worker carrying it.
  void SetShirtSprite(int shirtNumber);
  bool Needs(LaundryActionType action) const;
  // Takes `action` off the list; false when it was not on it.
  bool Remove(LaundryActionType action);

  static void Describe(platform::TypeBuilder<LaundryGameItem>& t) {
    DescribeBase(t);
    t.Field("laundryActionsTypes", &LaundryGameItem::laundryActionsTypes);
    t.Field("dialogueCloud", &LaundryGameItem::dialogueCloud);
    t.Field("spriteRenderer", &LaundryGameItem::spriteRenderer);
    t.AssetField("shirtSprites", &LaundryGameItem::shirtSprites, {""});
    t.Field("playerAnimator", &LaundryGameItem::playerAnimator);
  }
};

}  // namespace levels
