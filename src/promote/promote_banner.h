#pragma once

// One banner panel: the pop-up card at the side of the menu, or the strip at the top of the store page. It
// shows the banner's picture (the strip's own on the store page), its text and its button; a
// coming-soon banner has no button, and a free-coin banner's button reads "received" once its
// coins were claimed.

#include <string>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "promote/banner_info.h"

namespace promote {

class PromoteBanner : public platform::Component {
 public:
  platform::ObjectRef _obj;
  platform::ComponentRef<platform::Image> _bannerImg;
  platform::ComponentRef<platform::Text> _descText;
  platform::ComponentRef<platform::Text> _buttonText;
  platform::ObjectRef _buttonObj;
  // What it shows; the promotion system's banner, copied when shown.
  BannerInfo _banner;

  // "دریافت شده" (received), in display form.
  static constexpr const char* kReceivedText = "ﻩﺪﺷ ﺖﻓﺎﯾﺭﺩ";

  void ShowBanner(const BannerInfo& banner, bool top);
  void Refresh();
  void OnClick();
  void OnClose();
  bool shown() const;

  static void Describe(platform::TypeBuilder<PromoteBanner>& t) {
    t.Field("_obj", &PromoteBanner::_obj);
    t.Field("_bannerImg", &PromoteBanner::_bannerImg);
    t.Field("_descText", &PromoteBanner::_descText);
    t.Field("_buttonText", &PromoteBanner::_buttonText);
    t.Field("_buttonObj", &PromoteBanner::_buttonObj);
    t.Operation("Refresh", &PromoteBanner::Refresh);
    t.Operation("OnClick", &PromoteBanner::OnClick);
    t.Operation("OnClose", &PromoteBanner::OnClose);
  }
};

// A catalogue text ready for display: "$" breaks a line, and the Persian is shaped.
std::string CatalogueTextForDisplay(const std::string& text);

}  // namespace promote
