/*
 * Fills the gift card from a gift and its category's look, and reports the collection when the
 * button is clicked. Activate stores the gift's numbers and reason, sets the icon and texts, and
 * switches the card on; CollectButton_Click later raises OnCollected with those stored numbers.
 * Any reference that is not set is passed over.
 */
#include "online/gifts/gift_section.h"

#include <algorithm>

#include "core/math_helper.h"
#include "platform/log.h"
#include "platform/object.h"
#include "text/persian_lang.h"

namespace online {

KUCHEH_COMPONENT(GiftSection);

namespace {

// Each line shaped for display, then broken to `lineLength` as a display line is.
std::string ForDisplay(const std::string& logical, int lineLength) {
  text::PersianLang* persian = text::PersianLang::Instance();
  std::string out;
  size_t start = 0;
  while (start <= logical.size()) {
    size_t end = logical.find('\n', start);
    if (end == std::string::npos) end = logical.size();
    const std::string line = logical.substr(start, end - start);
    std::string shown = persian ? persian->GetText(line) : line;
    // A length of 0 or less leaves the line whole, with just a newline to part it from the next.
    // The newlines left at the end are stripped after the loop.
    shown = lineLength > 0 ? core::MathHelper::BreakIntoLines(shown, lineLength) : shown + "\n";
    out += shown;
    start = end + 1;
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

}  // namespace

void GiftSection::Activate(const GiftStruct& gift, const std::vector<RewardCategory>& categories) {
  Activate(gift.CategoryID, gift.ItemID, gift.Reason, categories);
}

void GiftSection::Activate(int category, int item, const std::string& why, const std::vector<RewardCategory>& categories) {
  reason = why;
  catID = category;
  itemID = item;
  auto look = std::find_if(categories.begin(), categories.end(), [&](const RewardCategory& c) { return c.categoryIndex == category; });
  if (look != categories.end()) {
    if (platform::Image* image = itemImage.Get()) image->SetSprite(look->icon);
    if (platform::Text* line = itemNameText.Get()) line->SetText(ForDisplay(look->ItemLine(item), 0));
  }
  if (platform::Text* label = reasonText.Get()) label->SetText(ForDisplay(reason, lineLength));
  // Switched on last, so the card appears with its new content already set.
  if (platform::Object* root = myObject.Get()) root->SetActive(true);
}

void GiftSection::CollectButton_Click() {
  // A click on a hidden card does nothing, so a second click after a collection cannot raise the
  // signal again.
  if (!shown()) return;
  // Hidden before the signal: a listener may put the next gift on this same card, and hiding it
  // afterwards would close that one.
  Deactivate();
  OnCollected.Raise(catID, itemID);
}

void GiftSection::Deactivate() {
  if (platform::Object* root = myObject.Get()) root->SetActive(false);
}

bool GiftSection::shown() const {
  const platform::Object* root = myObject.Get();
  return root && root->activeInHierarchy();
}

}  // namespace online
