/*
 * Picks one UI bridge at creation, then runs two routines in turn: the first downloads and parses
 * the catalogue, the second fills in the picture paths. Both write the shared `banner` and
 * `games`, while `isReady` and `isBannerReady` hold back what may be shown. Panels open through
 * the selected bridge, and OnBannerLinkClick either opens a store link or pays coins through
 * OnRewardCoin.
 */
#include "promote/promote_system.h"

#include <array>

#include "core/target_store.h"
#include "platform/camera/screen.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/services/service_paths.h"
#include "platform/services/services.h"
#include "platform/settings/settings_store.h"
#include "platform/settings/settings_transaction.h"
#include "platform/system/open_address.h"
#include "platform/web/web_request.h"
#include "platform/world.h"
#include "promote/promote_catalogue.h"

// The names stand in the order of Market's values (Cafe 0, Myket 1, Other 2). The array is static
// because the returned span only points at it.
std::span<const char* const> platform::EnumNames<promote::Market>::Get() {
  static constexpr std::array<const char*, 3> kNames{"Cafe", "Myket", "Other"};
  return kNames;
}

namespace promote {

KUCHEH_COMPONENT(PromoteSystem);

namespace {

// The switch has no default, so a compiler can warn when a new type lacks a case; the last return
// covers a value outside the enumeration.
const char* TypeName(BannerInfo::Type type) {
  switch (type) {
    case BannerInfo::Type::Promote: return "Promote";
    case BannerInfo::Type::ComingSoon: return "ComingSoon";
    case BannerInfo::Type::FreeCoin: return "FreeCoin";
  }
  return "Promote";
}

// The answer to `url`, through the services (their time limit, offline refusal). A plain function
// on purpose: g++ 12 frees a temporary of a co_await expression twice when it holds captures.
platform::WaitCallback<platform::web::Response> Fetch(platform::World* world, platform::services::Services* services,
                                                      std::string url) {
  // The address is moved into the callback because the parameter is gone once Fetch returns.
  // `world` and `services` are bare pointers and must still be valid when the callback runs.
  return platform::WaitCallback<platform::web::Response>([world, services, url = std::move(url)](auto done) {
    services->Send(*world, "promote", platform::web::Get(url), done);
  });
}

// A text shorter than the prefix compares unequal, so it gives false without a length check.
bool StartsWith(const std::string& text, std::string_view prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

void PromoteSystem::Describe(platform::TypeBuilder<PromoteSystem>& t) {
  t.Field("_market", &PromoteSystem::_market);
  t.Field("_portraitBridge", &PromoteSystem::_portraitBridge);
  t.Field("_landscapeBridge", &PromoteSystem::_landscapeBridge);
  t.Field("bundleID", &PromoteSystem::bundleID);
  t.Field("fileUrl", &PromoteSystem::fileUrl);
  t.Operation("ShowBanner", &PromoteSystem::ShowBanner);
  t.Operation("ShowStore", &PromoteSystem::ShowStore);
  t.Operation("OnBannerLinkClick", &PromoteSystem::OnBannerLinkClick);
  t.Operation("FetchGamePosters", &PromoteSystem::FetchGamePosters);
}

void PromoteSystem::OnCreated() {
  Claim();
  world().KeepAcrossLoads(&object());
  // Store links follow the build's store; an authored "Other" keeps to the web links.
  if (_market != Market::Other) _market = core::kTargetStore == core::TargetStore::Myket ? Market::Myket : Market::Cafe;
  // Only a strictly wider screen is landscape; a square one, say 1000 by 1000, is portrait.
  _orientation = platform::Screen::height() < platform::Screen::width() ? Orientation::Landscape : Orientation::Portrait;
  const bool landscape = _orientation == Orientation::Landscape;
  _selectedBridge = landscape ? _landscapeBridge : _portraitBridge;
  // `_selectedBridge` already holds the chosen bridge, so destroying the other leaves it
  // untouched.
  if (PromoteBridge* other = (landscape ? _portraitBridge : _landscapeBridge).Get()) world().Destroy(&other->object());
  if (PromoteBridge* bridge = _selectedBridge.Get()) bridge->Deactive();
  Probe("promote.banner", [this] { return BannerState(); });
  Probe("promote.store", [this] { return StoreState(); });
  // Started after the orientation is set, because the poster routine picks the banner picture by
  // it.
  StartRoutine(ReadCatalogue());
}

// The poster routine writes through pointers into `banner` and `games`, so it must not outlive
// them.
void PromoteSystem::OnDestroyed() { posters_.Cancel(); }

// The keys use the ordinary calls: the banner still has to be ready and allowed by its show rules,
// and a showing by key is recorded like another.
void PromoteSystem::OnFrame() {
#ifndef NDEBUG
  // Development aid: look at the banner and the store page from anywhere.
  if (world().input().WasKeyPressed("B")) ShowBanner();
  if (world().input().WasKeyPressed("S")) ShowStore();
#endif
}

// An authored `fileUrl` wins over the services' address. An empty result means there is neither,
// and ReadCatalogue then stops.
std::string PromoteSystem::CatalogueUrl() const {
  if (!fileUrl.empty()) return fileUrl;
  const auto* services = platform::services::Services::Of(world());
  return services ? services->Url("promote", platform::services::kPromotionCataloguePath) : "";
}

// With the catalogue at host/a/list.txt, "/x.png" becomes host/x.png and "x.png" becomes
// host/a/x.png. If the catalogue's own address has no scheme, the picture's address is returned
// unchanged.
std::string PromoteSystem::ResolveAddress(const std::string& catalogueUrl, const std::string& address) {
  if (address.empty()) return "";
  if (address.find("://") != std::string::npos) return address;
  const size_t schemeEnd = catalogueUrl.find("://");
  if (schemeEnd == std::string::npos) return address;
  // Such an address names its own host and takes just the scheme and colon from the catalogue.
  // This test must come before the one for a single "/", which would put it on the catalogue's
  // host.
  if (StartsWith(address, "//")) return catalogueUrl.substr(0, schemeEnd + 1) + address;
  // Skipping the three characters of "://" makes this the first slash after the host. With none,
  // `hostEnd` is npos and the origin below is the whole address.
  const size_t hostEnd = catalogueUrl.find('/', schemeEnd + 3);
  const std::string origin = catalogueUrl.substr(0, hostEnd);
  if (address.front() == '/') return origin + address;
  // Without a path, the last slash would be the scheme's own, and the folder step below would drop
  // the host.
  if (hostEnd == std::string::npos) return origin + "/" + address;
  // The query and fragment go first, so that a slash inside them is not taken for the end of the
  // folder.
  const std::string path = catalogueUrl.substr(0, catalogueUrl.find_first_of("?#"));
  return path.substr(0, path.rfind('/') + 1) + address;
}

platform::Routine PromoteSystem::ReadCatalogue() {
  auto* services = platform::services::Services::Of(world());
  // Kept as the base for relative picture addresses; FetchGamePosters does nothing while it is
  // empty.
  catalogueUrl_ = CatalogueUrl();
  if (!services || catalogueUrl_.empty()) {
    platform::Log("Promote: Reading file error: no address for the catalogue (offline)");
    co_return;
  }
  platform::web::Response answer;
  answer = co_await Fetch(&world(), services, catalogueUrl_);
  if (!answer.ok()) {
    platform::Log("Promote: Reading file error: " + answer.error + (answer.detail.empty() ? "" : " (" + answer.detail + ")"));
    co_return;
  }
  std::string error;
  // The qualifier is needed: inside the class, the plain name finds this member routine instead of
  // the parser.
  auto catalogue = promote::ReadCatalogue(answer.body, bundleID, &error);
  if (!catalogue) {
    platform::Log("Promote: Reading file error: " + error);
    co_return;
  }
  // Replaced only after the whole text parsed, and before the posters start, since LoadPosters
  // holds references into `games` while it waits.
  banner = std::move(catalogue->banner);
  games = std::move(catalogue->games);
  FetchGamePosters();
}

// A run still under way is cancelled first, or two routines would write the same picture fields.
void PromoteSystem::FetchGamePosters() {
  if (catalogueUrl_.empty()) return;
  posters_.Cancel();
  posters_ = StartRoutine(LoadPosters());
}

// `address` is taken by value because the routine lives on across its wait; `sprite` must stay
// valid just as long. It is cleared first, so an empty path afterwards tells the caller that there
// is no picture.
platform::Routine PromoteSystem::LoadPicture(PosterCache::Kind kind, std::string address, std::string* sprite) {
  sprite->clear();
  platform::SettingsStore* store = world().settings();
  if (address.empty()) co_return;
  if (!store) {
    platform::Log("Promote: no data folder for the posters; \"" + address + "\" is not shown");
    co_return;
  }
  const PosterCache cache(store->Path().parent_path());
  const auto file = cache.FileFor(kind, address);
  if (!file) {
    platform::Log("Promote: the picture address \"" + address + "\" names no plain file; it is not shown");
    co_return;
  }
  // A picture already in the cache needs no request.
  if (PosterCache::HasPicture(*file)) {
    *sprite = SpritePathOf(*file);
    co_return;
  }
  auto* services = platform::services::Services::Of(world());
  if (!services) co_return;
  // The cache file is chosen by the address as the catalogue writes it; the full address serves
  // only the download.
  const std::string url = ResolveAddress(catalogueUrl_, address);
  platform::web::Response answer;
  answer = co_await Fetch(&world(), services, url);
  std::string error = answer.error;
  // A failed answer never reaches the cache. The logged error is the request's own, or the one
  // from storing.
  if (answer.ok() && cache.Store(*file, answer.body, &error)) {
    *sprite = SpritePathOf(*file);
  } else {
    platform::Log("Promote: the picture " + url + " is not shown: " + error);
  }
}

platform::Routine PromoteSystem::LoadPosters() {
  // Keeps the banner back during a reload; `isReady` stays as it was, so the store page can still
  // open.
  isBannerReady = false;
  co_await LoadPicture(PosterCache::Kind::Banner, banner.getImageUrl(_orientation, false), &banner.image);
  co_await LoadPicture(PosterCache::Kind::Banner, banner.imageUrl_topBanner, &banner.topImage);
  isBannerReady = (!banner.image.empty() || !banner.topImage.empty()) && !IsOwnBundle(banner.bundle, bundleID);
  for (GameInfo& game : games) {
    co_await LoadPicture(PosterCache::Kind::Title, game.imageUrl, &game.image);
  }
  // Set even when pictures failed to load: ready means that each one was tried.
  isReady = true;
  // Later reloads do not raise the signal again.
  if (!announcedReady_) {
    announcedReady_ = true;
    OnReady.Raise();
  }
}

void PromoteSystem::ShowBanner() {
  platform::SettingsStore* store = world().settings();
  PromoteBridge* bridge = _selectedBridge.Get();
  if (!isReady || !isBannerReady || !store || !bridge) return;
  const double now = world().clock().gameTime();
  if (!banner.CanShow(*store, now)) return;
  bridge->ActiveBanner(banner);
  // Recorded only past all the checks above, so a refused attempt does not count as a showing.
  banner.SetShow(*store, now);
}

// Unlike the banner, the page does not depend on `isBannerReady`.
void PromoteSystem::ShowStore() {
  if (!isReady) return;
  if (PromoteBridge* bridge = _selectedBridge.Get()) bridge->ActiveStore(banner, games);
}

// Any type but free coins opens a link: Cafe and Myket use their own addresses, Other uses
// `baseUrl`. A free-coin banner pays once, and a further tap returns at the claimed check.
void PromoteSystem::OnBannerLinkClick() {
  if (banner.bannerType != BannerInfo::Type::FreeCoin) {
    const std::string& url = _market == Market::Cafe ? banner.cafeUrl : _market == Market::Myket ? banner.myketUrl : banner.baseUrl;
    if (url.empty() || !platform::system::OpenAddress(url)) platform::Log("Promote: cannot open \"" + url + "\"");
    return;
  }
  platform::SettingsStore* store = world().settings();
  if (!store || banner.IsClaimed(*store)) return;
  if (!OnRewardCoin.HasConnections()) {
    platform::Log("Promote: nobody pays the banner's coins here; it stays unclaimed");
    return;
  }
  // The claim and the coins it pays are one stored change: never claimed unpaid, nor paid twice.
  platform::SettingsTransaction change(store);
  banner.Claim(*store);
  // Raised before the commit, so that what listeners store for the coins belongs to the same
  // change as the claim.
  OnRewardCoin.Raise(banner.rewardCoin);
  if (!change.Commit()) platform::Log("Promote: the banner's coins could not be saved; it stays unclaimed");
}

// Gives an empty Json until ready. A missing bridge or panel reads as not shown, and missing
// settings as zero shows and unclaimed.
platform::Json PromoteSystem::BannerState() const {
  if (!isReady) return platform::Json();
  const platform::SettingsStore* store = world().settings();
  const PromoteBridge* bridge = _selectedBridge.Get();
  const PromoteBanner* panel = bridge ? bridge->_banner.Get() : nullptr;
  platform::Json state = platform::Json::MakeObject();
  state.Set("title", banner.bannerTitle);
  state.Set("type", TypeName(banner.bannerType));
  state.Set("ready", isBannerReady);
  state.Set("shown", panel && panel->shown());
  state.Set("shows", static_cast<int64_t>(store ? banner.ShowCount(*store) : 0));
  state.Set("claimed", store && banner.IsClaimed(*store));
  return state;
}

// Lists each title of the catalogue, including those whose picture did not load.
platform::Json PromoteSystem::StoreState() const {
  if (!isReady) return platform::Json();
  const PromoteBridge* bridge = _selectedBridge.Get();
  const PromoteStore* page = bridge ? bridge->_store.Get() : nullptr;
  platform::Json titles = platform::Json::MakeArray();
  for (const GameInfo& game : games) titles.Push(game.gameTitle);
  platform::Json state = platform::Json::MakeObject();
  state.Set("open", page && page->shown());
  state.Set("titles", std::move(titles));
  return state;
}

}  // namespace promote
