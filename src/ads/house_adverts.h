#pragma once

// The game's own advertising network: full-screen adverts for the studio's other games. Its
// inventory is the promotion catalogue (promote/promote_system.h) once that is ready, with the
// pictures it loaded from the game's services, and otherwise the authored list
// "DataBases/HouseAdverts" with pictures from the assets, so adverts work offline too.
//
// An advert is a page over everything: the game's poster and name, a button to its store page,
// a countdown ring with the seconds left and a close button. Game time stands while it is up (a
// network's advert takes the screen from the game as well). For a rewarded placement the reward
// is earned when the countdown ends; closing before that forfeits it. The page then reports as
// a network does (platform/ads/ad_network.h): rewarded at the end of the countdown, closed when
// the player closes it (with whether the reward was earned, for a listener); a show of an advert
// that is not loaded, or while another is on screen, fails. A load is answered `LoadSeconds`
// later (real time), loaded when the inventory has a poster, else an error.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_network.h"
#include "platform/clock.h"
#include "platform/component.h"
#include "platform/field_codec.h"
#include "platform/json.h"
#include "platform/load_context.h"
#include "platform/object_ref.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace ads {

// One advert of the inventory.
struct HouseAdvert {
  std::string title;   // plain text, as written
  std::string poster;  // a sprite path
  std::string cafeUrl;
  std::string myketUrl;

  static void Describe(platform::FieldList<HouseAdvert>& f) {
    f.Field("title", &HouseAdvert::title);
    f.AssetField("poster", &HouseAdvert::poster, {""});
    f.Field("cafeUrl", &HouseAdvert::cafeUrl);
    f.Field("myketUrl", &HouseAdvert::myketUrl);
  }
};

// The authored inventory, for when the game's services have none.
struct HouseAdvertList {
  std::vector<HouseAdvert> Adverts;

  static void Describe(platform::FieldList<HouseAdvertList>& f) { f.Field("Adverts", &HouseAdvertList::Adverts); }
  static constexpr const char* kPath = "DataBases/HouseAdverts";
  static std::optional<HouseAdvertList> Read(const platform::Json& json, platform::LoadContext& ctx);
};

class HouseAdverts : public platform::Component, public platform::Singleton<HouseAdverts>, public platform::ads::AdNetwork {
 public:
  platform::ObjectRef _page;
  platform::ComponentRef<platform::Image> _poster;
  platform::ComponentRef<platform::Text> _title;
  platform::ComponentRef<platform::Text> _seconds;
  platform::ComponentRef<platform::Image> _ring;
  platform::ComponentRef<platform::Text> _note;
  platform::ObjectRef _earnedMark;  // shown in the ring once the reward is earned
  platform::ObjectRef _closeButton;
  platform::ObjectRef _installButton;
  // Display forms: the note while the reward is still to come, and once it is earned.
  std::string WaitNote;
  std::string EarnedNote;
  float RewardSeconds = 15;
  float InterstitialSeconds = 5;
  float LoadSeconds = 0.5f;

  // What the network would show now: the catalogue's titles when ready, else the authored list.
  std::vector<HouseAdvert> Inventory() const;
  // Where that inventory comes from: "services" or "assets" ("none" when both are empty).
  std::string InventorySource() const;

  bool Showing() const { return showing_.has_value(); }
  // Seconds of the countdown left (0 once over); nothing while no advert is up.
  std::optional<double> SecondsLeft() const;

  void OnCloseClick();
  void OnInstallClick();

  void OnCreated() override;
  void OnDestroyed() override;
  void OnFrame() override;

  // platform::ads::AdNetwork
  std::string Name() const override { return "house"; }
  void Configure(const std::string&) override {}
  std::unique_ptr<platform::ads::PlacementAdvert> CreateAdvert(const std::string& placement,
                                                               platform::ads::AdvertEvents events) override;
  int AddListener(platform::ads::ListenerEvents events) override;
  void RemoveListener(int id) override;
  void PrepareRewarded(const std::string& placement) override;
  void PrepareInterstitial(const std::string& placement) override;
  bool IsLoaded(const std::string& placement) const override;
  void Show(const std::string& placement) override;
  std::unique_ptr<platform::ads::NativeAdvert> CreateNative(const std::string& placement,
                                                            platform::ads::NativeEvents events) override;

  static void Describe(platform::TypeBuilder<HouseAdverts>& t);

 private:
  class AdvertObject;
  class Native;
  friend class AdvertObject;
  friend class Native;

  // A loadable advert: one per advert object, and one per placement the listeners prepared.
  struct Slot {
    std::string placement;
    bool rewarded = true;
    bool loaded = false;
    bool loading = false;
    platform::ads::AdvertEvents events;  // an advert object's; empty for a listener's placement
    bool listener = false;
  };
  struct OnScreen {
    int slot = 0;
    double total = 0;
    double left = 0;
    bool earned = false;
    HouseAdvert advert;
  };

  int NewSlot(Slot slot);
  void DropSlot(int id);
  void LoadSlot(int id);
  void ShowSlot(int id);
  void ShowFailed(int id, int code, const std::string& reason);
  Slot* FindSlot(int id);
  int ListenerSlot(const std::string& placement, bool rewarded);
  void RefreshPage();
  void Finish();
  // Listeners hear in the order they were added.
  template <typename F>
  void TellListeners(F&& tell);

  std::map<int, Slot> slots_;
  std::map<int, platform::ads::ListenerEvents> listeners_;
  int nextId_ = 1;
  size_t nextAdvert_ = 0;
  std::optional<OnScreen> showing_;
  platform::TimeHold hold_;
  std::unique_ptr<platform::ads::InstalledAdNetwork> installed_;
};

}  // namespace ads
