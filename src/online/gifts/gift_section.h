#pragma once

// The gift card of the gift window: the gift's icon on a frame, its item line and its reason,
// with a collect button. Collecting hides the card and then tells OnCollected(category, item).
// A reason is shown in at most `maxLines` lines, which the card has room for; a longer one is cut
// there, its last shown line ending in "…" (and the log says so), rather than run into the item
// line above it or the button below.

#include <string>

#include "online/gifts/gift_struct.h"
#include "online/gifts/reward_category.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/signal.h"
#include "platform/type_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace online {

class GiftSection : public platform::Component {
 public:
  platform::ObjectRef myObject;
  platform::ComponentRef<platform::Image> frameImage;
  platform::ComponentRef<platform::Image> itemImage;
  platform::ComponentRef<platform::Text> itemNameText;
  platform::ComponentRef<platform::Text> reasonText;
  int lineLength = 40;  // characters a reason line holds before it breaks
  int maxLines = 4;     // lines of reason the card shows

  std::string reason;
  int catID = 0;
  int itemID = 0;
  platform::Signal<int, int> OnCollected;

  // Shows `gift` on the card with the look of its category (the first whose categoryIndex is
  // the gift's); a category nobody describes keeps the icon and item line shown before.
  void Activate(const GiftStruct& gift, const std::vector<RewardCategory>& categories);
  void Activate(int catID, int itemID, const std::string& reason, const std::vector<RewardCategory>& categories);
  void CollectButton_Click();
  void Deactivate();
  bool shown() const;

  static void Describe(platform::TypeBuilder<GiftSection>& t) {
    t.Field("myObject", &GiftSection::myObject);
    t.Field("frameImage", &GiftSection::frameImage);
    t.Field("itemImage", &GiftSection::itemImage);
    t.Field("itemNameText", &GiftSection::itemNameText);
    t.Field("reasonText", &GiftSection::reasonText);
    t.Field("lineLength", &GiftSection::lineLength);
    t.Field("maxLines", &GiftSection::maxLines);
    t.Operation("CollectButton_Click", &GiftSection::CollectButton_Click);
    t.Operation("Deactivate", &GiftSection::Deactivate);
  }
};

}  // namespace online
