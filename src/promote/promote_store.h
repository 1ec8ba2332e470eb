#pragma once

// The store page: the banner's strip at the top and a grid of the catalogue's titles,
// `_lineCount` to a row, each row `buttonSizeY` high. The titles' buttons are copies of
// `_buttonTemplate` (an inactive object of the page) made below `_parent` at every opening.

#include <vector>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"
#include "platform/ui/ui_rect.h"
#include "promote/banner_info.h"
#include "promote/game_info.h"
#include "promote/promote_banner.h"
#include "promote/promote_store_button.h"

namespace promote {

class PromoteStore : public platform::Component {
 public:
  platform::ObjectRef _obj;
  platform::ComponentRef<PromoteBanner> _banner;
  platform::ObjectRef _buttonTemplate;
  platform::ComponentRef<platform::UiRect> _parent;
  int _lineCount = 3;
  float buttonSizeY = 130;
  std::vector<platform::ComponentRef<PromoteStoreButton>> buttons;
  std::vector<GameInfo> _games;

  void Active(const BannerInfo& banner, const std::vector<GameInfo>& games);
  void OnClose();
  bool shown() const;

  // The grid's height for `count` titles: a row for every full `lineCount` and one more.
  static float ContainerHeight(size_t count, int lineCount, float rowHeight);

  static void Describe(platform::TypeBuilder<PromoteStore>& t) {
    t.Field("_obj", &PromoteStore::_obj);
    t.Field("_banner", &PromoteStore::_banner);
    t.Field("_buttonTemplate", &PromoteStore::_buttonTemplate);
    t.Field("_parent", &PromoteStore::_parent);
    t.Field("_lineCount", &PromoteStore::_lineCount);
    t.Field("buttonSizeY", &PromoteStore::buttonSizeY);
    t.Operation("OnClose", &PromoteStore::OnClose);
  }
};

}  // namespace promote
