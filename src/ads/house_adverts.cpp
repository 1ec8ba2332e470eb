/*
 * Acts as an advert network that shows the promoted games or, failing those, adverts from the
 * game's assets. Callers either own an advert object with its own events or name a placement and
 * hear through listeners; both ways end in an entry of slots_. A load is a timer that ends by
 * checking the inventory, and a show moves one advert into showing_, the single advert on screen.
 * OnFrame counts it down and settles the reward, then Finish closes the page and tells the slot's
 * owner.
 */
#include "ads/house_adverts.h"

#include <algorithm>
#include <cmath>

#include "core/target_store.h"
#include "core/data_asset.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/resources.h"
#include "platform/shown.h"
#include "platform/system/open_address.h"
#include "platform/world.h"
#include "promote/promote_system.h"
#include "text/persian_digits.h"
#include "text/persian_lang.h"

namespace ads {

KUCHEH_COMPONENT(HouseAdverts);

namespace {
// These codes reach only the showFailed event of an advert object; listeners get the reason as
// text instead.
constexpr int kNotLoaded = 1;
constexpr int kBusy = 2;
}  // namespace

// Goes through the whole list before refusing it, so one reading reports each missing title and
// poster under its own path, such as Adverts[2].poster.
std::optional<HouseAdvertList> HouseAdvertList::Read(const platform::Json& json, platform::LoadContext& ctx) {
  HouseAdvertList list;
  if (!platform::FieldCodec<HouseAdvertList>::Read(core::WithoutComment(json), list, ctx)) return std::nullopt;
  for (size_t i = 0; i < list.Adverts.size(); ++i) {
    const std::string where = "Adverts[" + std::to_string(i) + "]";
    if (list.Adverts[i].title.empty()) ctx.FailAt(where + ".title", "an advert needs its game's name");
    if (list.Adverts[i].poster.empty()) ctx.FailAt(where + ".poster", "an advert needs a poster");
  }
  if (ctx.failed()) return std::nullopt;
  return list;
}

KUCHEH_CONTENT_KIND(HouseAdvertList, 82, {"DataBases/HouseAdverts.json"}, core::CheckDataAsset<HouseAdvertList>);

// One placement's advert object: a slot of the network for as long as it lives.
class HouseAdverts::AdvertObject : public platform::ads::PlacementAdvert {
 public:
  AdvertObject(HouseAdverts& network, int slot) : network_(network.Watch()), self_(&network), slot_(slot) {}
  // Erasing the slot also cancels what is pending for it: load and failure timers look the slot up
  // by id and stop when it is gone.
  ~AdvertObject() override {
    if (HouseAdverts* n = Network()) n->DropSlot(slot_);
  }
  void Load() override {
    if (HouseAdverts* n = Network()) n->LoadSlot(slot_);
  }
  bool IsLoaded() const override {
    HouseAdverts* n = Network();
    const Slot* slot = n ? n->FindSlot(slot_) : nullptr;
    return slot && slot->loaded;
  }
  void Show() override {
    if (HouseAdverts* n = Network()) n->ShowSlot(slot_);
  }

 private:
  // The one way to reach self_, which is a plain pointer and dangles once the component is
  // destroyed. The weak handle tells whether it may still be followed.
  HouseAdverts* Network() const { return network_.expired() ? nullptr : self_; }
  std::weak_ptr<const platform::Component> network_;
  HouseAdverts* self_;
  int slot_;
};

// The menu's native advert: the first title of the inventory, its store page on a click.
class HouseAdverts::Native : public platform::ads::NativeAdvert {
 public:
  Native(HouseAdverts& network, platform::ads::NativeEvents events) : network_(network.Watch()), self_(&network), events_(std::move(events)) {}
  void Load() override {
    if (network_.expired()) return;
    std::weak_ptr<const platform::Component> network = network_;
    HouseAdverts* self = self_;
    auto events = events_;
    std::shared_ptr<std::optional<HouseAdvert>> shown = advert_;
    // Captures copies and not this native object, which may be destroyed before the timer ends.
    // The result goes through the shared pointer, where Headline and Icon read it.
    self_->After(self_->LoadSeconds, [network, self, events, shown] {
      if (network.expired()) return;
      const std::vector<HouseAdvert> inventory = self->Inventory();
      if (inventory.empty()) {
        if (events.error) events.error("no house advert to show");
        return;
      }
      *shown = inventory.front();
      // Comes after the advert is stored, since a handler may ask for the headline and icon at
      // once, as AdNetworkMainMenu::Loaded does.
      if (events.loaded) events.loaded();
    }, platform::TimeKind::Real);
  }
  // The first star reaches the optional, which is empty until a load succeeds; the second reaches
  // the advert in it.
  std::string Headline() const override { return *advert_ ? (*advert_)->title : ""; }
  std::string Icon() const override { return *advert_ ? (*advert_)->poster : ""; }
  void RecordClick() override {
    if (!*advert_) return;
    const HouseAdvert& advert = **advert_;
    const std::string& url = core::kTargetStore == core::TargetStore::Myket ? advert.myketUrl : advert.cafeUrl;
    if (!url.empty()) platform::system::OpenWebAddress(url);
  }

 private:
  std::weak_ptr<const platform::Component> network_;
  HouseAdverts* self_;
  platform::ads::NativeEvents events_;
  // Shared with a load still under way, which may end after this object is gone.
  std::shared_ptr<std::optional<HouseAdvert>> advert_ = std::make_shared<std::optional<HouseAdvert>>();
};

void HouseAdverts::Describe(platform::TypeBuilder<HouseAdverts>& t) {
  t.Field("_page", &HouseAdverts::_page);
  t.Field("_poster", &HouseAdverts::_poster);
  t.Field("_title", &HouseAdverts::_title);
  t.Field("_seconds", &HouseAdverts::_seconds);
  t.Field("_ring", &HouseAdverts::_ring);
  t.Field("_note", &HouseAdverts::_note);
  t.Field("_earnedMark", &HouseAdverts::_earnedMark);
  t.Field("_closeButton", &HouseAdverts::_closeButton);
  t.Field("_installButton", &HouseAdverts::_installButton);
  t.Field("WaitNote", &HouseAdverts::WaitNote);
  t.Field("EarnedNote", &HouseAdverts::EarnedNote);
  t.Field("RewardSeconds", &HouseAdverts::RewardSeconds);
  t.Field("InterstitialSeconds", &HouseAdverts::InterstitialSeconds);
  t.Field("LoadSeconds", &HouseAdverts::LoadSeconds);
  t.Operation("OnCloseClick", &HouseAdverts::OnCloseClick);
  t.Operation("OnInstallClick", &HouseAdverts::OnInstallClick);
}

void HouseAdverts::OnCreated() {
  Claim();
  installed_ = std::make_unique<platform::ads::InstalledAdNetwork>(*this);
  SetShown(_page, false);
  Probe("ads.showing", [this] { return platform::Json(Showing()); });
  Probe("ads.secondsLeft", [this] {
    const std::optional<double> left = SecondsLeft();
    return left ? platform::Json(std::ceil(*left)) : platform::Json();
  });
  Probe("ads.inventory", [this] { return platform::Json(InventorySource()); });
}

// Releases the time hold as well, in case the component goes away while an advert is on screen.
void HouseAdverts::OnDestroyed() {
  installed_.reset();
  hold_.Release();
}

// Built afresh on each call, so the list can change between a load and its show. The asset list is
// read only when the promotion is not ready or leaves no usable title; the two are not mixed. The
// result is empty when the asset is missing or refused.
std::vector<HouseAdvert> HouseAdverts::Inventory() const {
  std::vector<HouseAdvert> out;
  if (const promote::PromoteSystem* promotion = promote::PromoteSystem::Instance(); promotion && promotion->IsReady()) {
    for (const promote::GameInfo& game : promotion->games) {
      // Only titles one can get, with a picture, and never this game itself.
      if (!game.isAvailable || game.image.empty() || game.id == promotion->bundleID) continue;
      out.push_back({game.gameTitle, game.image, game.cafeUrl, game.myketUrl});
    }
    if (!out.empty()) return out;
  }
  std::string error;
  const platform::Json* json = world().resources().Data(HouseAdvertList::kPath, &error);
  if (!json) return out;
  platform::LoadContext ctx(std::string(HouseAdvertList::kPath) + ".json");
  if (std::optional<HouseAdvertList> list = HouseAdvertList::Read(*json, ctx)) return list->Adverts;
  platform::Log("HouseAdverts: " + ctx.JoinedErrors());
  return out;
}

// Works out the source afterwards by looking for the first advert's poster among the promotion's
// pictures: "services" when it is found there, "assets" when it is not, "none" for an empty
// inventory.
std::string HouseAdverts::InventorySource() const {
  const promote::PromoteSystem* promotion = promote::PromoteSystem::Instance();
  const std::vector<HouseAdvert> inventory = Inventory();
  if (inventory.empty()) return "none";
  if (promotion && promotion->IsReady()) {
    for (const promote::GameInfo& game : promotion->games) {
      if (game.image == inventory.front().poster) return "services";
    }
  }
  return "assets";
}

std::optional<double> HouseAdverts::SecondsLeft() const {
  if (!showing_) return std::nullopt;
  return std::max(0.0, showing_->left);
}

int HouseAdverts::NewSlot(Slot slot) {
  // Slots and listeners draw from the same counter and erased ids are not given out again, so a
  // timer that outlives its slot finds nothing instead of a newer slot.
  const int id = nextId_++;
  slots_.emplace(id, std::move(slot));
  return id;
}

void HouseAdverts::DropSlot(int id) { slots_.erase(id); }

HouseAdverts::Slot* HouseAdverts::FindSlot(int id) {
  auto it = slots_.find(id);
  return it == slots_.end() ? nullptr : &it->second;
}

std::unique_ptr<platform::ads::PlacementAdvert> HouseAdverts::CreateAdvert(const std::string& placement,
                                                                          platform::ads::AdvertEvents events) {
  Slot slot;
  slot.placement = placement;
  slot.events = std::move(events);
  return std::make_unique<AdvertObject>(*this, NewSlot(std::move(slot)));
}

// Walks a copy, so changes to listeners_ cannot upset the loop and a callback stays alive while it
// runs even if it removes itself. The lookup skips listeners removed earlier in the round; one
// added during the round first hears the next event.
template <typename F>
void HouseAdverts::TellListeners(F&& tell) {
  // A listener may remove itself (or another) while it hears.
  const auto listeners = listeners_;
  for (const auto& [id, events] : listeners) {
    if (listeners_.count(id)) tell(events);
  }
}

int HouseAdverts::AddListener(platform::ads::ListenerEvents events) {
  const int id = nextId_++;
  listeners_.emplace(id, std::move(events));
  return id;
}

void HouseAdverts::RemoveListener(int id) { listeners_.erase(id); }

// Finds the placement's slot or makes it, so preparing the same name twice reuses one slot and the
// latest call decides whether it is rewarded. Slots of advert objects are passed over even when
// their placement has the same name.
int HouseAdverts::ListenerSlot(const std::string& placement, bool rewarded) {
  for (auto& [id, slot] : slots_) {
    if (slot.listener && slot.placement == placement) {
      slot.rewarded = rewarded;
      return id;
    }
  }
  Slot slot;
  slot.placement = placement;
  slot.rewarded = rewarded;
  slot.listener = true;
  return NewSlot(std::move(slot));
}

void HouseAdverts::PrepareRewarded(const std::string& placement) { LoadSlot(ListenerSlot(placement, true)); }
void HouseAdverts::PrepareInterstitial(const std::string& placement) { LoadSlot(ListenerSlot(placement, false)); }

bool HouseAdverts::IsLoaded(const std::string& placement) const {
  for (const auto& [id, slot] : slots_) {
    if (slot.listener && slot.placement == placement) return slot.loaded;
  }
  return false;
}

void HouseAdverts::Show(const std::string& placement) {
  for (const auto& [id, slot] : slots_) {
    if (slot.listener && slot.placement == placement) {
      ShowSlot(id);
      return;
    }
  }
  // A placement without a slot has no id to give ShowFailed, so the listeners are told directly.
  TellListeners([&](const platform::ads::ListenerEvents& l) {
    if (l.error) l.error(placement, "not prepared");
  });
}

std::unique_ptr<platform::ads::NativeAdvert> HouseAdverts::CreateNative(const std::string&, platform::ads::NativeEvents events) {
  return std::make_unique<Native>(*this, std::move(events));
}

void HouseAdverts::LoadSlot(int id) {
  Slot* slot = FindSlot(id);
  // A slot has at most one load timer, and a loaded slot needs none, so callers may ask
  // repeatedly, as AdNetworkHelper does whenever availability is checked.
  if (!slot || slot->loaded || slot->loading) return;
  slot->loading = true;
  After(LoadSeconds, [this, id] {
    Slot* s = FindSlot(id);
    if (!s) return;
    // Cleared before the inventory is checked, so that a load which finds nothing can be tried
    // again. An advert object gets no event for that; its IsLoaded just stays false.
    s->loading = false;
    if (Inventory().empty()) {
      const std::string placement = s->placement;
      platform::Log("HouseAdverts: no advert to load for \"" + placement + "\"");
      if (s->listener) {
        TellListeners([&](const platform::ads::ListenerEvents& l) {
          if (l.error) l.error(placement, "no house advert in the inventory");
        });
      }
      return;
    }
    // Set before anyone is told, so a handler can show the advert straight away.
    s->loaded = true;
    if (!s->listener) {
      // Calls a copy of the function, because the handler may destroy its advert object, which
      // erases the slot and the original with it.
      if (auto loaded = s->events.loaded) loaded();
      return;
    }
    const std::string placement = s->placement;
    const bool rewarded = s->rewarded;
    TellListeners([&](const platform::ads::ListenerEvents& l) {
      if (rewarded && l.rewardedLoaded) l.rewardedLoaded(placement);
      if (!rewarded && l.interstitialLoaded) l.interstitialLoaded(placement);
    });
  }, platform::TimeKind::Real);
}

void HouseAdverts::ShowFailed(int id, int code, const std::string& reason) {
  // Reported a frame later, as a network's event would be, never inside the show call.
  After(0, [this, id, code, reason] {
    Slot* slot = FindSlot(id);
    if (!slot) return;
    if (!slot->listener) {
      if (auto failed = slot->events.showFailed) failed(code);
      return;
    }
    const std::string placement = slot->placement;
    TellListeners([&](const platform::ads::ListenerEvents& l) {
      if (l.error) l.error(placement, reason);
    });
  }, platform::TimeKind::Real);
}

void HouseAdverts::ShowSlot(int id) {
  Slot* slot = FindSlot(id);
  if (!slot) return;
  // Checked before the slot is touched: a request refused because another advert is up keeps its
  // loaded state and can be shown later.
  if (showing_) {
    ShowFailed(id, kBusy, "another advert is on screen");
    return;
  }
  const std::vector<HouseAdvert> inventory = Inventory();
  if (!slot->loaded || inventory.empty()) {
    ShowFailed(id, kNotLoaded, "no advert loaded");
    return;
  }
  // One load pays for one showing; the placement has to be loaded again before the next.
  slot->loaded = false;
  OnScreen on;
  on.slot = id;
  on.total = slot->rewarded ? RewardSeconds : InterstitialSeconds;
  on.left = on.total;
  // All placements take turns through one counter. With three titles and nextAdvert_ at 4, this
  // picks index 1 and leaves 5. The remainder uses the current size, which the check above has
  // shown not to be zero, so the index stays in range even if the list has shrunk.
  on.advert = inventory[nextAdvert_++ % inventory.size()];
  showing_ = std::move(on);
  if (platform::Image* poster = _poster.Get()) poster->SetSprite(showing_->advert.poster);
  if (platform::Text* title = _title.Get()) {
    text::PersianLang* persian = text::PersianLang::Instance();
    title->SetText(persian ? persian->GetText(showing_->advert.title) : showing_->advert.title);
  }
  hold_ = HoldTime("advert");
  SetShown(_page, true);
  RefreshPage();
}

// With 2.3 of 5 seconds left, the label shows 3 and the ring is filled to 0.46. Rounding up keeps
// the label from reading 0 while time remains, and the label is hidden once none does.
void HouseAdverts::RefreshPage() {
  if (!showing_) return;
  const double left = std::max(0.0, showing_->left);
  if (platform::Text* seconds = _seconds.Get()) {
    seconds->SetText(text::InPersianDigits(std::to_string(static_cast<int>(std::ceil(left)))));
  }
  if (platform::Image* ring = _ring.Get()) ring->SetFillAmount(showing_->total > 0 ? static_cast<float>(left / showing_->total) : 0);
  SetShown(_seconds.object(), left > 0);
  SetShown(_earnedMark, showing_->earned);
  if (platform::Text* note = _note.Get()) note->SetText(showing_->earned ? EarnedNote : WaitNote);
}

void HouseAdverts::OnFrame() {
  // Stops at zero as well, so the end of the countdown is handled once, although the page stays up
  // until it is closed.
  if (!showing_ || showing_->left <= 0) return;
  // Game time stands under the advert; its countdown is the player's own time.
  showing_->left -= world().clock().unscaledFrameTime();
  if (showing_->left > 0) {
    RefreshPage();
    return;
  }
  showing_->left = 0;
  Slot* slot = FindSlot(showing_->slot);
  // If the slot was dropped during the countdown, nothing is earned. An advert object hears of its
  // reward here, while listeners learn of it from the earned value passed when the page closes.
  if (slot && slot->rewarded) {
    showing_->earned = true;
    if (!slot->listener) {
      if (auto rewarded = slot->events.rewarded) rewarded();
    }
  }
  RefreshPage();
}

// Closing early is allowed: a rewarded advert closed with 2 seconds left has earned still false,
// which AdNetworkHelper reports as CancelledByUser.
void HouseAdverts::OnCloseClick() {
  if (!showing_) return;
  Finish();
}

void HouseAdverts::Finish() {
  // Needs showing_ to be set. The copy keeps the slot id and the earned mark, and showing_ is
  // emptied before any event goes out, so a handler that shows the next advert is not refused as
  // busy.
  const OnScreen on = *showing_;
  showing_.reset();
  SetShown(_page, false);
  hold_.Release();
  Slot* slot = FindSlot(on.slot);
  // The page is closed and time released even when the slot's owner has gone; only the event is
  // dropped.
  if (!slot) return;
  if (!slot->listener) {
    if (auto closed = slot->events.closed) closed();
    return;
  }
  const std::string placement = slot->placement;
  const bool rewarded = slot->rewarded;
  TellListeners([&](const platform::ads::ListenerEvents& l) {
    if (rewarded && l.rewardedClosed) l.rewardedClosed(placement, on.earned);
    if (!rewarded && l.interstitialClosed) l.interstitialClosed(placement);
  });
}

// Leaves the advert on screen with its countdown and reward unchanged. An empty address is logged
// and not opened.
void HouseAdverts::OnInstallClick() {
  if (!showing_) return;
  const HouseAdvert& advert = showing_->advert;
  const std::string& url = core::kTargetStore == core::TargetStore::Myket ? advert.myketUrl : advert.cafeUrl;
  if (url.empty() || !platform::system::OpenWebAddress(url)) platform::Log("HouseAdverts: cannot open \"" + url + "\"");
}

}  // namespace ads
