/*
 * Fills one banner panel and handles its buttons. ShowBanner keeps its own copy of the banner,
 * sets picture and text, and leaves the button's label to Refresh, which runs again after a click.
 * The label depends on the saved claim, read anew each time, so it follows the settings store and
 * not a flag in the panel. Unset object references are skipped, so a panel may lack parts.
 */
#include "promote/promote_banner.h"

#include "platform/object.h"
#include "platform/settings/settings_store.h"
#include "promote/promote_system.h"
#include "text/persian_char.h"
#include "text/persian_lines.h"

namespace promote {

KUCHEH_COMPONENT(PromoteBanner);

std::string CatalogueTextForDisplay(const std::string& text) {
  // Built on the first call and shared by later ones.
  static const text::PersianChar convertor;
  if (text.find('$') == std::string::npos) return convertor.DisplayPersianText(std::string_view(text));
  // Marked lines come out top to bottom under one empty line, which a label does not want.
  std::string shown = convertor.DisplayPersianText(text::GetLines(text));
  if (!shown.empty() && shown.front() == '\n') shown.erase(0, 1);
  return shown;
}

void PromoteBanner::ShowBanner(const BannerInfo& banner, bool top) {
  _banner = banner;
  if (platform::Object* o = _obj.Get()) o->SetActive(true);
  if (platform::Image* img = _bannerImg.Get()) {
    img->SetSprite(top ? banner.topImage : banner.image);
    // No picture yet: the panel's own colour shows instead of a white box.
    if (platform::Object* holder = &img->object()) holder->SetActive(!img->sprite.empty());
  }
  if (platform::Text* desc = _descText.Get()) desc->SetText(CatalogueTextForDisplay(banner.bannerDesc));
  // Set both ways, because a panel that showed a coming-soon banner before must get its button
  // back.
  if (platform::Object* button = _buttonObj.Get()) button->SetActive(banner.bannerType != BannerInfo::Type::ComingSoon);
  Refresh();
}

void PromoteBanner::Refresh() {
  platform::Text* label = _buttonText.Get();
  if (!label) return;
  const platform::SettingsStore* store = world().settings();
  // Without a settings store the claim can't be known and the banner's ordinary label stays.
  const bool claimed = _banner.bannerType == BannerInfo::Type::FreeCoin && store && _banner.IsClaimed(*store);
  // The received text is already in display form; shaping it again would garble it.
  label->SetText(claimed ? kReceivedText : CatalogueTextForDisplay(_banner.buttonText));
}

void PromoteBanner::OnClick() {
  // The click is handled first, so a claim saved during it shows in the label at once.
  if (PromoteSystem* system = PromoteSystem::Instance()) system->OnBannerLinkClick();
  Refresh();
}

void PromoteBanner::OnClose() {
  if (platform::Object* o = _obj.Get()) o->SetActive(false);
}

bool PromoteBanner::shown() const {
  const platform::Object* o = _obj.Get();
  return o && o->activeInHierarchy();
}

}  // namespace promote
