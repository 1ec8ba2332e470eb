/*
 * Keeps one shared list of enabled pages, filled and emptied by the enable and disable callbacks;
 * its last entry is the top.
 */
#include "ui/back_page.h"

#include <algorithm>

#include "platform/object.h"

namespace ui {

KUCHEH_COMPONENT(BackPage);

std::vector<BackPage*>& BackPage::Open() {
  static std::vector<BackPage*> open;  // in the order they were opened
  return open;
}

BackPage* BackPage::Top() { return Open().empty() ? nullptr : Open().back(); }

void BackPage::OnEnabled() { Open().push_back(this); }

void BackPage::OnDisabled() {
  auto& open = Open();
  open.erase(std::remove(open.begin(), open.end(), this), open.end());
}

void BackPage::Close() {
  if (onBack.empty()) {
    object().SetActive(false);
    return;
  }
  // Nothing is hidden here: the page stays listed until something disables it.
  platform::RunActions(onBack);
}

}  // namespace ui
