/*
 * Builds the store page: the banner strip at the top and a grid of title buttons cloned from a
 * template. Each call of Active throws away the earlier buttons and makes new ones, so the page
 * can be opened again with another catalogue. `buttons` records the clones for that clean-up, and
 * closing the page only hides it.
 */
#include "promote/promote_store.h"

#include <algorithm>

#include "platform/object.h"
#include "platform/ui/button.h"
#include "platform/world.h"

namespace promote {

KUCHEH_COMPONENT(PromoteStore);

float PromoteStore::ContainerHeight(size_t count, int lineCount, float rowHeight) {
  // An authored count below one would divide by zero; one title a row is the sound reading.
  const size_t perRow = static_cast<size_t>(std::max(1, lineCount));
  // Whole rows plus one: 7 titles at 3 a row give 7 / 3 + 1 = 3 rows, and no titles still give
  // one. A full last row leaves one row spare.
  return rowHeight * static_cast<float>(count / perRow + 1);
}

void PromoteStore::Active(const BannerInfo& banner, const std::vector<GameInfo>& games) {
  // Must come before the list is cleared, which would lose the only record here of the old clones.
  for (auto& button : buttons) {
    if (PromoteStoreButton* b = button.Get()) world().Destroy(&b->object());
  }
  buttons.clear();
  _games = games;
  if (platform::Object* o = _obj.Get()) o->SetActive(true);
  if (PromoteBanner* strip = _banner.Get()) strip->ShowBanner(banner, true);
  platform::Object* original = _buttonTemplate.Get();
  platform::UiRect* parent = _parent.Get();
  // Without a template or a parent the strip still shows, but no grid is built.
  if (!original || !parent) return;
  const int perRow = std::max(1, _lineCount);
  for (size_t i = 0; i < _games.size(); ++i) {
    platform::Object* copy = world().Clone(*original, &parent->object());
    copy->SetActive(true);
    auto* button = copy->GetComponent<PromoteStoreButton>();
    if (!button) continue;
    button->Init(_games[i]);
    // Laid out from the top left of the grid, `perRow` cells to a row.
    if (platform::UiRect* rect = button->_rect.Get()) {
      const float cellWidth = rect->sizeDelta.x;
      const int column = static_cast<int>(i % static_cast<size_t>(perRow));
      const int row = static_cast<int>(i / static_cast<size_t>(perRow));
      // Anchored to the parent's top centre, so the columns spread evenly around the middle.
      rect->SetAnchors({0.5f, 1}, {0.5f, 1});
      // With 3 a row, title index 4 is column 1, row 1: x = 0 and y = -1.5 * buttonSizeY. With 2 a
      // row the columns lie half a cell to each side.
      rect->SetAnchoredPosition({(column - (perRow - 1) / 2.0f) * cellWidth, -(row + 0.5f) * buttonSizeY});
    }
    if (auto* press = copy->GetComponent<platform::Button>()) press->clicked.Connect(*button, &PromoteStoreButton::OnClick);
    buttons.emplace_back(button);
  }
  // Only the height follows the number of titles; the width stays as it was.
  parent->SetSizeDelta({parent->sizeDelta.x, ContainerHeight(_games.size(), _lineCount, buttonSizeY)});
}

void PromoteStore::OnClose() {
  if (platform::Object* o = _obj.Get()) o->SetActive(false);
}

bool PromoteStore::shown() const {
  const platform::Object* o = _obj.Get();
  return o && o->activeInHierarchy();
}

}  // namespace promote
