/*
 * Fills one store entry from a GameInfo and opens that title's link on a tap. Init must run first,
 * because OnClick uses the copy it keeps.
 */
#include "promote/promote_store_button.h"

#include "platform/object.h"
#include "promote/promote_banner.h"
#include "promote/promote_system.h"

namespace promote {

KUCHEH_COMPONENT(PromoteStoreButton);

void PromoteStoreButton::Init(const GameInfo& game) {
  _gameInfo = game;
  if (platform::Image* icon = _iconImg.Get()) {
    // A title without a picture gets its icon object switched off, not left blank.
    icon->SetSprite(game.image);
    icon->object().SetActive(!game.image.empty());
  }
  if (platform::Text* title = _titleText.Get()) title->SetText(CatalogueTextForDisplay(game.gameTitle));
  if (platform::Text* label = _buttonText.Get()) label->SetText(CatalogueTextForDisplay(game.buttonText));
  if (platform::Object* badge = _newBadge.Get()) badge->SetActive(game.isNew);
}

void PromoteStoreButton::OnClick() {
  const PromoteSystem* system = PromoteSystem::Instance();
  // With no PromoteSystem alive the link falls back to the Cafe market.
  _gameInfo.OpenURL(system ? system->_market : Market::Cafe);
}

}  // namespace promote
