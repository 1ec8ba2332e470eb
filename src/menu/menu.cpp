/*
 * Runs the main menu: switches between its two rooms, opens pages over them and settles each frame
 * what may stand in view. Start closes the pages, picks the room, connects the gift and promotion
 * signals and sets the buttons; the click handlers then hand over to other systems. OnFrame reads
 * the open back pages and second_ to show or hide the coin boards, the promotion's banner and the
 * other game's panel. bannerWaiting_ joins these paths: it is set when a page stands in the
 * banner's way, and OnFrame clears it once no page is left.
 */
#include "menu/menu.h"

#include <algorithm>

#include "ads/ad_network_main_menu.h"
#include "core/main_manager.h"
#include "core/target_store.h"
#include "economy/coin_system.h"
#include "economy/currency_shop.h"
#include "economy/offline_worker.h"
#include "ui/message_box.h"
#include "online/gifts/fetch_gifts.h"
#include "online/gifts/phone.h"
#include "online/server_system.h"
#include "platform/services/service_paths.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/shown.h"
#include "platform/system/open_address.h"
#include "platform/world.h"
#include "promote/promote_system.h"
#include "story/episodes.h"
#include "ui/back_page.h"

namespace menu {

KUCHEH_COMPONENT(Menu);

namespace {
// Held as code points of joined Arabic letter forms, so an edit has to supply letters already
// shaped; the meaning in English stands beside the ShowMessage call.
constexpr const char* kHiredLine1 =
    "\u0649\ufeaf\ufe8e\ufe91 \ufede\ufea7\ufe8d\ufea9 \u0649\ufeaa\ufee3\ufeed\ufe8d \ufeea\ufedb \ufead\ufe8e\ufe91 "
    "\ufeae\ufeeb !\ufeea\ufe97\ufea9\ufeae\ufb94\ufe8e\ufeb7 \ufeea\ufb95\ufbfe\ufea9 !\ufeda\ufbfe\ufeae\ufe92\ufe97";
constexpr const char* kHiredLine2 =
    ".\ufeae\ufbff\ufb95\ufe91 \ufeee\ufe97\ufeaa\ufee3\ufe81\ufead\ufea9 \ufeb5\ufeaf\ufe8d \u0649\ufea9\ufeee\ufe92\ufee7 "
    "\ufeea\ufedb \u0649\ufe8d \ufee9\ufeaf\ufe8d\ufeaa\ufee7\ufe8d \ufeea\ufe91 \ufeed \ufe95\ufeaf\ufe8e\ufed0\ufee3 "
    "\ufead\ufe8e\ufee8\ufedb \ufeed\ufeae\ufe91";
}  // namespace

// The quoted names are the keys the fields and operations are registered under, so renaming a
// member must not change its string.
void Menu::Describe(platform::TypeBuilder<Menu>& t) {
  DescribeBase(t);
  t.Field("_options", &Menu::_options);
  t.Field("_credits", &Menu::_credits);
  t.Field("baseAnimator", &Menu::baseAnimator);
  t.Field("_offlineWorkerButton", &Menu::_offlineWorkerButton);
  t.Field("_odButton", &Menu::_odButton);
  t.Field("_selectEpisode", &Menu::_selectEpisode);
  t.Field("OtherGame1_CafeBazaarLink", &Menu::OtherGame1_CafeBazaarLink);
  t.Field("OtherGame1_MyketLink", &Menu::OtherGame1_MyketLink);
  t.Field("OtherGame2_CafeBazaarLink", &Menu::OtherGame2_CafeBazaarLink);
  t.Field("OtherGame2_MyketLink", &Menu::OtherGame2_MyketLink);
  t.Field("_narvAdButtonObj", &Menu::_narvAdButtonObj);
  t.Field("_firstRoom", &Menu::_firstRoom);
  t.Field("_secondRoom", &Menu::_secondRoom);
  t.Field("_otherGame1Button", &Menu::_otherGame1Button);
  t.Field("_otherGame2Button", &Menu::_otherGame2Button);
  t.Field("_coinBoards", &Menu::_coinBoards);
  t.Field("_phoneButton", &Menu::_phoneButton);
  t.Field("_anotherGame", &Menu::_anotherGame);
  t.Operation("OnPlayClick", &Menu::OnPlayClick);
  t.Operation("OnFirstScreenClick", &Menu::OnFirstScreenClick);
  t.Operation("OnBackToFirstScreenClick", &Menu::OnBackToFirstScreenClick);
  t.Operation("OnPhoneClick", &Menu::OnPhoneClick);
  t.Operation("OnOptionClick", &Menu::OnOptionClick);
  t.Operation("ShowCredits", &Menu::ShowCredits);
  t.Operation("OnStoreClick", &Menu::OnStoreClick);
  t.Operation("OnPackClick", &Menu::OnPackClick);
  t.Operation("OnClickOfflineWorker", &Menu::OnClickOfflineWorker);
  t.Operation("RefreshDazovuvButton", &Menu::RefreshDazovuvButton);
  t.Operation("OnNarvAdClick", &Menu::OnNarvAdClick);
  t.Operation("OnOtherGame1Click", &Menu::OnOtherGame1Click);
  t.Operation("OnOtherGame2Click", &Menu::OnOtherGame2Click);
  t.Operation("AddCoin", &Menu::AddCoin);
}

void Menu::OnCreated() {
  Claim();
  // The lambda reads second_ when it is called, so it gives the room of that moment and not the
  // one at creation.
  Probe("menu.room", [this] { return platform::Json(second_ ? "second" : "first"); });
}

void Menu::OnDestroyed() {
  // The promotion's pages belong to the menu's screen, though their system outlives it.
  if (promote::PromoteSystem* promotion = promote::PromoteSystem::Instance()) {
    if (promote::PromoteBridge* bridge = promotion->_selectedBridge.Get()) bridge->Deactive();
  }
}

// Null when there is no promotion system, no selected bridge or no banner on it, so callers test
// the result. It is looked up afresh on each call and not kept.
promote::PromoteBanner* Menu::BannerCard() const {
  promote::PromoteSystem* promotion = promote::PromoteSystem::Instance();
  promote::PromoteBridge* bridge = promotion ? promotion->_selectedBridge.Get() : nullptr;
  return bridge ? bridge->_banner.Get() : nullptr;
}

// Leaves bannerWaiting_ as it was: a caller that wants the card back later sets the flag itself,
// as OnFrame does.
void Menu::CloseBanner() {
  promote::PromoteBanner* card = BannerCard();
  if (card && card->shown()) card->OnClose();
}

void Menu::Start() {
  if (!RunBaseStart()) return;
  // The pages are closed before the GoToEpisodes branch, because that branch may open the episode
  // list and a later Deactive would shut it again.
  if (Menu_Options* options = _options.Get()) options->Deactive();
  if (CreditsWindow* credits = _credits.Get()) credits->Deactivate();
  if (Menu_SelectEpisode* episodes = _selectEpisode.Get()) episodes->Deactive();
  core::MainManager* manager = core::MainManager::Instance();
  if (manager && manager->GoToEpisodes) {
    // The end of an episode came back here: the story goes on at once. The end of the story
    // opens the episode list instead, whose play button leads into the street after the release.
    setRoom(true);
    // The flag is good for one start: unless it is cleared, the next start of the menu would go on
    // with the story again.
    manager->GoToEpisodes = false;
    story::Episodes* list = story::Episodes::Instance();
    Menu_SelectEpisode* episodes = _selectEpisode.Get();
    // With no episode system or no list page to open, the story is started just as for an episode
    // that is not the last.
    if (list && episodes && list->GetCurrentEpisode().IsLastEpisode) {
      episodes->Active();
    } else {
      OnPlayClick();
    }
  } else {
    setRoom(false);
  }
  online::FetchGifts::OnCollected.Connect(*this, &Menu::GrantGift);
  // Read once now and again at each gift event, so gifts that were already there before the
  // connection count too.
  RefreshPhoneButton();
  if (online::ServerSystem* server = online::ServerSystem::Instance()) {
    server->OnGiftEvent.Connect(*this, [this] { RefreshPhoneButton(); });
  }
  RefreshDazovuvButton();
  ShowPromotionWhenReady();
  const auto store = core::kTargetStore;
  // A game with no link for this build's store gets no button.
  SetShown(_otherGame1Button, !LinkFor(store, OtherGame1_CafeBazaarLink, OtherGame1_MyketLink).empty());
  SetShown(_otherGame2Button, !LinkFor(store, OtherGame2_CafeBazaarLink, OtherGame2_MyketLink).empty());
}

bool Menu::AnyPageOpen(bool exceptShop) const {
  // Every page opened over the rooms is a back page; so is the second room itself (Escape leads
  // back from it to the first), and the banner's card, which is not a page the player opened.
  const platform::Object* room = _secondRoom.Get();
  const promote::PromoteBanner* card = BannerCard();
  const platform::Object* banner = card ? card->_obj.Get() : nullptr;
  for (const ui::BackPage* page : ui::BackPage::OpenPages()) {
    const platform::Object& o = page->object();
    // A missing room or banner is null and equals no page's address; only the descendant test
    // dereferences the banner, hence its own null check.
    if (&o == room || &o == banner || (banner && o.IsDescendantOf(*banner))) continue;
    // With the shop alone open, AnyPageOpen() is true but AnyPageOpen(true) is false, so in the
    // second room the coin boards stay while the banner and the other game's panel go.
    if (exceptShop && IsShopPage(o)) continue;
    return true;
  }
  return false;
}

// The shop's window and anything below it count as the shop. Without a shop the answer is false,
// and the page is treated like any other.
bool Menu::IsShopPage(const platform::Object& page) {
  const economy::CurrencyShop* shop = economy::CurrencyShop::Instance();
  const platform::Object* window = shop ? shop->MyObject.Get() : nullptr;
  return window && (&page == window || page.IsDescendantOf(*window));
}

void Menu::OnFrame() {
  // The pages lie over the room; the balances would show through them.
  const bool pageOpen = AnyPageOpen();
  // The shop keeps the balances in view: it sells what they count.
  const bool shown = second_ && !AnyPageOpen(true);
  platform::Object* boards = _coinBoards.Get();
  // This runs every frame, so the boards are switched only when their own state differs from the
  // wanted one.
  if (boards && boards->activeSelf() != shown) boards->SetActive(shown);
  if (pageOpen) {
    // Sent away by a page, it comes back once the pages are closed (as its show rules allow).
    const promote::PromoteBanner* card = BannerCard();
    // Only a card that was up is marked to come back; a page opened while no card is shown leaves
    // the flag alone.
    if (card && card->shown()) {
      CloseBanner();
      bannerWaiting_ = true;
    }
  } else if (bannerWaiting_) {
    // Cleared before asking, so the closing of the pages asks for the banner once, even if its
    // show rules refuse it.
    bannerWaiting_ = false;
    if (promote::PromoteSystem* promotion = promote::PromoteSystem::Instance()) promotion->ShowBanner();
  }
  RefreshAnotherGame(pageOpen);
}

void Menu::RefreshAnotherGame(bool pageOpen) {
  ads::AnotherGameAd* panel = _anotherGame.Get();
  // Before its start the panel would hide itself again a frame after being shown.
  if (!panel || !panel->started()) return;
  const promote::PromoteBanner* card = BannerCard();
  const bool banner = (card && card->shown()) || bannerWaiting_;
  // Shown here and found hidden: the player closed it with its own button.
  if (anotherGameShown_ && !panel->shown()) anotherGameClosed_ = true;
  const bool wanted = second_ && !pageOpen && !banner && !anotherGameClosed_;
  // Written after the check above, which needs the wish of the previous call. Set earlier, it
  // would make a panel about to be shown for the first time look like one the player had closed.
  // Storing false when the panel is hidden from here likewise keeps that from counting as the
  // player's doing.
  anotherGameShown_ = wanted;
  if (panel->shown() == wanted) return;
  if (wanted) {
    panel->Active();
  } else {
    panel->Deactive();
  }
}

// Keeps second_, the two room objects and the animator's flag in step, so a change of room should
// go through here. The coin boards and the other game's panel follow at the next OnFrame, which
// reads second_.
void Menu::setRoom(bool second) {
  second_ = second;
  SetShown(_firstRoom, !second);
  SetShown(_secondRoom, second);
  if (platform::Animator* animator = baseAnimator.Get()) animator->SetBool("Go", second);
}

void Menu::OnPlayClick() {
  if (core::MainManager* manager = core::MainManager::Instance()) {
    manager->PlayStory();
  } else {
    platform::Log("Menu: no main manager; the story cannot start");
  }
}

void Menu::OnFirstScreenClick() { setRoom(true); }
void Menu::OnBackToFirstScreenClick() { setRoom(false); }

void Menu::OnPhoneClick() { online::Phone::Activate(); }

// Without a server the button is hidden; otherwise it shows as long as "GiftPhone" is among the
// server's gifts.
void Menu::RefreshPhoneButton() {
  const online::ServerSystem* server = online::ServerSystem::Instance();
  const bool on = server && std::find(server->Gifts.begin(), server->Gifts.end(), "GiftPhone") != server->Gifts.end();
  SetShown(_phoneButton, on);
}

// The two worker categories are handled first and ignore `item`, so the amount check below them
// cannot turn a worker gift away. For coins and gems `item` is the amount: 50 in the coin category
// adds 50 coins, 0 adds nothing. Any other category does nothing.
void Menu::GrantGift(int category, int item) {
  if (category == platform::services::kGiftCategoryWorker0 || category == platform::services::kGiftCategoryWorker1) {
    economy::OfflineWorker* worker = economy::OfflineWorker::Instance();
    if (!worker) {
      platform::Log("Menu: no offline worker to hire for the gift");
      return;
    }
    worker->OnSuccesfullBuy(category == platform::services::kGiftCategoryWorker0 ? 0 : 1);
    if (Menu* menu = Menu::Instance()) menu->RefreshDazovuvButton();
    return;
  }
  economy::CoinSystem* coins = economy::CoinSystem::Instance();
  // A gift of nothing, or of less, takes nothing away.
  if (!coins || item <= 0) return;
  if (category == platform::services::kGiftCategoryCoins) coins->AddCoin(item, false);
  if (category == platform::services::kGiftCategoryGems) coins->AddGem(item);
}

void Menu::OnOptionClick() {
  if (Menu_Options* options = _options.Get()) options->Active();
}

void Menu::ShowCredits() {
  if (CreditsWindow* credits = _credits.Get()) credits->Activate();
}

void Menu::OnStoreClick() { OpenShop(economy::CurrencyShop::Tab::Coin); }
void Menu::OnPackClick() { OpenShop(economy::CurrencyShop::Tab::SpecialOffer); }

void Menu::OpenShop(economy::CurrencyShopTab tab) {
  // Done before the shop is looked up, so the banner goes even when there is no shop to open.
  CloseBanner();
  if (economy::CurrencyShop* shop = economy::CurrencyShop::Instance()) {
    shop->ShowTab(tab);
  } else {
    platform::Log("Menu: no currency shop to open");
  }
}
void Menu::OnClickOfflineWorker() {
  economy::OfflineWorker* worker = economy::OfflineWorker::Instance();
  if (!worker) {
    platform::Log("Menu: no offline worker to hire");
    return;
  }
  CloseBanner();
  // The callback captures nothing and looks the menu up when it runs, so it does not depend on
  // this menu still being there. The button is refreshed before `hired` is tested, so it is
  // brought up to date whichever way the page ends.
  worker->ShowPage([](bool hired) {
    if (Menu* menu = Menu::Instance()) menu->RefreshDazovuvButton();
    if (!hired) return;
    // "Congratulations, from now on he is your apprentice! Every time you come into the game, go
    // to your shop and collect your income for as long as you were away."
    if (ui::MessageBox* box = ui::MessageBox::Instance()) box->ShowMessage(kHiredLine1, kHiredLine2, nullptr);
  });
}

void Menu::RefreshDazovuvButton() {
  // Shown while the worker can still be hired.
  SetShown(_offlineWorkerButton, !economy::OfflineWorker::IsPurchased());
}

void Menu::ShowPromotionWhenReady() {
  SetShown(_narvAdButtonObj, false);
  promote::PromoteSystem* promotion = promote::PromoteSystem::Instance();
  if (!promotion) return;
  // Both connections end with this menu: a reward claimed after several visits is paid once.
  promotion->OnRewardCoin.Connect(*this, [](int coins) {
    if (economy::CoinSystem* coinSystem = economy::CoinSystem::Instance()) coinSystem->AddCoin(coins, false);
  });
  // A system that is ready already may have sent OnReady before this menu connected, so the state
  // is asked first and the signal is awaited only when it is not.
  if (promotion->IsReady()) {
    ShowPromotion();
  } else {
    promotion->OnReady.Connect(*this, [this] { ShowPromotion(); });
  }
}

// The store button appears in either case, but the banner waits while a page is open. If Start has
// just opened the episode list, for example, bannerWaiting_ is set here and OnFrame asks for the
// banner after the list is closed.
void Menu::ShowPromotion() {
  SetShown(_narvAdButtonObj, true);
  if (AnyPageOpen()) {
    bannerWaiting_ = true;
  } else if (promote::PromoteSystem* promotion = promote::PromoteSystem::Instance()) {
    promotion->ShowBanner();
  }
}

void Menu::OnNarvAdClick() {
  if (promote::PromoteSystem* promotion = promote::PromoteSystem::Instance()) promotion->ShowStore();
}

// Any store other than CafeBazaar gets the second link. The result refers to one of the arguments,
// so these must outlive its use; the callers pass the menu's own fields.
const std::string& Menu::LinkFor(core::TargetStore store, const std::string& cafeBazaar, const std::string& myket) {
  return store == core::TargetStore::CafeBazaar ? cafeBazaar : myket;
}

void Menu::OpenOtherGame(const std::string& cafeBazaar, const std::string& myket) {
  const std::string& link = LinkFor(core::kTargetStore, cafeBazaar, myket);
  // An empty link is caught before the platform is asked to open it, and both failures end in the
  // same log line.
  if (link.empty() || !platform::system::OpenWebAddress(link)) platform::Log("Menu: cannot open \"" + link + "\"");
}

void Menu::OnOtherGame1Click() { OpenOtherGame(OtherGame1_CafeBazaarLink, OtherGame1_MyketLink); }
void Menu::OnOtherGame2Click() { OpenOtherGame(OtherGame2_CafeBazaarLink, OtherGame2_MyketLink); }

void Menu::AddCoin() {
  if (core::MainManager* manager = core::MainManager::Instance()) manager->AddCoin(9999999);
}

}  // namespace menu
