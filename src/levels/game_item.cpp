#include "levels/game_item.h"

#include "platform/object.h"
#include "platform/render/sprite_renderer.h"

namespace levels {

KUCHEH_COMPONENT(GameItem);

void GameItem::ShowSprite(bool shown) {
  if (auto* sprite = object().GetComponent<platform::SpriteRenderer>()) sprite->SetEnabled(shown);
}

void GameItem::SetIcon(const std::string& picture) {
  if (auto* sprite = object().GetComponent<platform::SpriteRenderer>()) sprite->SetSprite(picture);
}

// Put back on the counter whenever it goes, so the next order appears in the same place.
void GameItem::OnDisabled() { object().transform().position = firstPos; }

}  // namespace levels
