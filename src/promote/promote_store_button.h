#pragma once

// One title on the store page: its picture, name, button text and a "new" badge. A tap opens
// the title's page in the build's app store, only when the title is out.

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "promote/game_info.h"

namespace promote {

class PromoteStoreButton : public platform::Component {
 public:
  platform::ComponentRef<platform::UiRect> _rect;
  platform::ComponentRef<platform::Image> _iconImg;
  platform::ComponentRef<platform::Text> _titleText;
  platform::ComponentRef<platform::Text> _buttonText;
  platform::ObjectRef _newBadge;
  GameInfo _gameInfo;

  void Init(const GameInfo& game);
  void OnClick();

  static void Describe(platform::TypeBuilder<PromoteStoreButton>& t) {
    t.Field("_rect", &PromoteStoreButton::_rect);
    t.Field("_iconImg", &PromoteStoreButton::_iconImg);
    t.Field("_titleText", &PromoteStoreButton::_titleText);
    t.Field("_buttonText", &PromoteStoreButton::_buttonText);
    t.Field("_newBadge", &PromoteStoreButton::_newBadge);
    t.Operation("OnClick", &PromoteStoreButton::OnClick);
  }
};

}  // namespace promote
