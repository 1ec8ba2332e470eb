#pragma once

// The promotion of the maker's other titles. When it is created it keeps itself alive across
// scene loads, picks the UI set of the screen's orientation (and drops the other), and reads the
// catalogue (promote_catalogue.h) from the services' "promote" address, or from `fileUrl` when
// that is authored. Then it loads the pictures one after another, each from the poster cache in
// the game's data folder when it is there, else from its address (an address starting with "/"
// is on the catalogue's host), and keeps what it downloaded (poster_cache.h). When the last
// picture is done it is ready and says so once (`OnReady`); the menu then shows its store button
// and pops the banner up when the banner's show rules allow.
//
// Nothing here waits inside a frame: every request is answered in a later frame, and a server
// that is down, slow (the services' time limit cuts it off) or answering garbage leaves the
// promotion never ready in this run, or a picture not shown.
//
// Chosen where the design leaves it open:
// - a malformed catalogue (a number that is not one, a block cut off) counts as unreachable;
// - the banner may pop up once it has either picture, from the cache or the network alike
//   (not only a pop-up picture fresh from the network), and never for this game's own bundle;
// - a free-coin reward is marked claimed before it is announced, and is neither claimed nor
//   announced while nobody listens for it, so coins are never marked paid without being paid.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/routine.h"
#include "platform/signal.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"
#include "promote/banner_info.h"
#include "promote/game_info.h"
#include "promote/poster_cache.h"
#include "promote/promote_bridge.h"
#include "promote/promote_types.h"

namespace promote {

class PromoteSystem : public platform::Component, public platform::Singleton<PromoteSystem> {
 public:
  Orientation _orientation = Orientation::Landscape;
  Market _market = Market::Cafe;
  platform::ComponentRef<PromoteBridge> _portraitBridge;
  platform::ComponentRef<PromoteBridge> _landscapeBridge;
  std::string bundleID;
  // Empty: the services' promotion address.
  std::string fileUrl;
  platform::Signal<> OnReady;
  platform::Signal<int> OnRewardCoin;
  bool isReady = false;
  bool isBannerReady = false;
  platform::ComponentRef<PromoteBridge> _selectedBridge;
  BannerInfo banner;
  std::vector<GameInfo> games;

  void OnCreated() override;
  void OnDestroyed() override;
  void OnFrame() override;

  void ShowBanner();
  void ShowStore();
  bool IsReady() const { return isReady; }
  void OnBannerLinkClick();
  // (Re)loads the pictures of the catalogue read.
  void FetchGamePosters();

  // `address` as a full address: as it is with a scheme, else on the catalogue's host ("/x")
  // or beside it ("x"); "" when it is empty.
  static std::string ResolveAddress(const std::string& catalogueUrl, const std::string& address);

  static void Describe(platform::TypeBuilder<PromoteSystem>& t);

 private:
  platform::Routine ReadCatalogue();
  platform::Routine LoadPosters();
  // Loads the picture of `address` into `sprite`; `fromNetwork` says it had to be downloaded.
  platform::Routine LoadPicture(PosterCache::Kind kind, std::string address, std::string* sprite);
  std::string CatalogueUrl() const;
  platform::Json BannerState() const;
  platform::Json StoreState() const;

  std::string catalogueUrl_;
  bool announcedReady_ = false;
  platform::RoutineHandle posters_;
};

}  // namespace promote
