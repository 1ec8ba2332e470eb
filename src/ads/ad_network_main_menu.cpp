/*
 * Fills the menu's advert button from a native advert, and runs a separate panel that leads to
 * another game's store page. AdNetworkMainMenu hides its button, asks the network for an advert a
 * moment later and shows the button from the loaded event. AnotherGameAd needs no network: a timer
 * and its operations show and hide two objects, and Download opens a link chosen by store.
 */
#include "ads/ad_network_main_menu.h"

#include "core/target_store.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/shown.h"
#include "platform/system/open_address.h"
#include "text/persian_lang.h"

namespace ads {

KUCHEH_COMPONENT(AdNetworkMainMenu);
KUCHEH_COMPONENT(AnotherGameAd);

void AdNetworkMainMenu::Describe(platform::TypeBuilder<AdNetworkMainMenu>& t) {
  t.Field("HamsanAdID", &AdNetworkMainMenu::HamsanAdID);
  t.Field("HamsanButtonObj", &AdNetworkMainMenu::HamsanButtonObj);
  t.Field("HamsanButtonText", &AdNetworkMainMenu::HamsanButtonText);
  t.Field("HamsanButtonImage", &AdNetworkMainMenu::HamsanButtonImage);
  t.Field("hamsanRect", &AdNetworkMainMenu::hamsanRect);
  t.Field("LetterSize", &AdNetworkMainMenu::LetterSize);
  t.Operation("OnHamsanClick", &AdNetworkMainMenu::OnHamsanClick);
}

void AdNetworkMainMenu::OnStarted() {
  SetShown(HamsanButtonObj, false);
  After(0.1, [this] {
    std::weak_ptr<const platform::Component> alive = Watch();
    platform::ads::NativeEvents events;
    // The network may call this after the component is gone, so it checks the weak handle first.
    // The error event touches no member and needs no such check.
    events.loaded = [this, alive] {
      if (!alive.expired()) Loaded();
    };
    events.error = [](const std::string& message) { platform::Log("HamsanAd_OnError: " + message); };
    HamsanAd = platform::ads::Network().CreateNative(HamsanAdID, std::move(events));
    // Called after HamsanAd is assigned, because Loaded gives up when HamsanAd is null and the
    // event could come from inside Load.
    HamsanAd->Load();
  });
}

void AdNetworkMainMenu::Loaded() {
  if (!HamsanAd) return;
  SetShown(HamsanButtonObj, true);
  tempText = HamsanAd->Headline();
  text::PersianLang* persian = text::PersianLang::Instance();
  if (platform::Text* label = HamsanButtonText.Get()) label->SetText(persian ? persian->GetText(tempText) : tempText);
  if (platform::Image* image = HamsanButtonImage.Get()) image->SetSprite(HamsanAd->Icon());
}

void AdNetworkMainMenu::OnHamsanClick() {
  if (HamsanAd) HamsanAd->RecordClick();
}

void AnotherGameAd::Describe(platform::TypeBuilder<AnotherGameAd>& t) {
  t.Field("_obj", &AnotherGameAd::_obj);
  t.Field("_item", &AnotherGameAd::_item);
  t.Field("MyketLink", &AnotherGameAd::MyketLink);
  t.Field("CafeLink", &AnotherGameAd::CafeLink);
  t.Operation("Active", &AnotherGameAd::Active);
  t.Operation("Deactive", &AnotherGameAd::Deactive);
  t.Operation("Download", &AnotherGameAd::Download);
}

void AnotherGameAd::OnStarted() {
  SetShown(_obj, false);
  SetShown(_item, false);
  After(2, [this] { SetShown(_item, true); });
}

// Shows _obj alone. A panel opened within two seconds of the start still has _item hidden until
// the timer fires.
void AnotherGameAd::Active() { SetShown(_obj, true); }
void AnotherGameAd::Deactive() { SetShown(_obj, false); }

// Every store other than Myket gets CafeLink.
const std::string& AnotherGameAd::LinkFor(core::TargetStore store) const {
  return store == core::TargetStore::Myket ? MyketLink : CafeLink;
}

bool AnotherGameAd::shown() const { return platform::Shown(_obj); }

void AnotherGameAd::Download() {
  const std::string& link = LinkFor(core::kTargetStore);
  if (link.empty() || !platform::system::OpenWebAddress(link)) platform::Log("AnotherGameAd: cannot open \"" + link + "\"");
}

}  // namespace ads
