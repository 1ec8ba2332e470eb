/*
 * Shows one gift on its card and reports when it is collected. Activate stores the gift's numbers,
 * sets icon and texts and turns the card on; CollectButton_Click turns it off and raises
 * OnCollected with the stored numbers. A reason is first shaped and broken into lines, then cut to
 * the card's height, so the limit counts lines as displayed.
 */
#include "online/gifts/gift_section.h"

#include <algorithm>
#include <vector>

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
  // `<=` gives empty text one pass, and text ending in a newline a last empty line: "a\n" yields
  // "a" and "", and the newlines left at the end are stripped below.
  while (start <= logical.size()) {
    size_t end = logical.find('\n', start);
    if (end == std::string::npos) end = logical.size();
    const std::string line = logical.substr(start, end - start);
    std::string shown = persian ? persian->GetText(line) : line;
    // A length of 0 leaves the line unbroken, as the item's name line asks for.
    shown = lineLength > 0 ? core::MathHelper::BreakIntoLines(shown, lineLength) : shown + "\n";
    out += shown;
    start = end + 1;
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// The first `maxLines` lines of a display text; the last one kept ends in "…" when more were
// there (a display line is in visual order, so its end is on the left).
std::string FirstLines(const std::string& shown, int maxLines) {
  std::vector<std::string> lines;
  for (size_t start = 0;;) {
    const size_t end = shown.find('\n', start);
    lines.push_back(shown.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // A limit of 0 or less means no limit. With 5 lines and a limit of 3, the first two stay whole
  // and the third gets the "…" in front.
  if (maxLines <= 0 || lines.size() <= static_cast<size_t>(maxLines)) return shown;
  platform::Log("Gifts: a reason of " + std::to_string(lines.size()) + " lines is cut to the card's " +
                std::to_string(maxLines));
  std::string out;
  for (int i = 0; i < maxLines; ++i) out += (i ? "\n" : "") + (i + 1 == maxLines ? "…" + lines[i] : lines[i]);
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
  // The first entry with the category wins. Without one, icon and name are left as they were and
  // the reason is still shown.
  auto look = std::find_if(categories.begin(), categories.end(), [&](const RewardCategory& c) { return c.categoryIndex == category; });
  if (look != categories.end()) {
    if (platform::Image* image = itemImage.Get()) image->SetSprite(look->icon);
    if (platform::Text* line = itemNameText.Get()) line->SetText(ForDisplay(look->ItemLine(item), 0));
  }
  if (platform::Text* label = reasonText.Get()) label->SetText(FirstLines(ForDisplay(reason, lineLength), maxLines));
  if (platform::Object* root = myObject.Get()) root->SetActive(true);
}

void GiftSection::CollectButton_Click() {
  // Hiding the card before the signal makes a second tap fail this test, so a gift is not reported
  // twice. It also lets a listener show a gift on this card again, which hiding it afterwards
  // would undo.
  if (!shown()) return;
  Deactivate();
  OnCollected.Raise(catID, itemID);
}

void GiftSection::Deactivate() {
  if (platform::Object* root = myObject.Get()) root->SetActive(false);
}

bool GiftSection::shown() const {
  const platform::Object* root = myObject.Get();
  // False as well while a parent is hidden, so the button does nothing in a closed window.
  return root && root->activeInHierarchy();
}

}  // namespace online
