#pragma once

// An advertising network, as the game's advert adapters call it. The calls and events are those
// of the usual mobile advert SDKs, in their two styles:
// - one advert object per placement (`CreateAdvert`): load it, ask whether it is loaded, show
//   it; it raises loaded, rewarded (the viewer earned the reward), closed and show-failed (with a
//   code);
// - a listener over every placement (`AddListener`): prepare a rewarded or an interstitial
//   placement, ask whether one is loaded, show it; the listener hears error (placement and
//   reason), interstitial loaded and closed, rewarded loaded and closed (with whether the reward
//   was earned);
// - a native advert (`CreateNative`): a headline and an icon the game lays out itself, and a
//   click it records.
// Every event reaches the game on the game thread, never inside the call that caused it (a load
// answers in a later frame, as a network does). This build's network is the installed one
// (the game's house adverts install theirs); without one there are no adverts: nothing loads,
// shows fail and the listener hears an error.

#include <functional>
#include <memory>
#include <string>

namespace platform::ads {

struct AdvertEvents {
  std::function<void()> loaded;
  std::function<void()> rewarded;
  std::function<void()> closed;
  std::function<void(int code)> showFailed;
};

// One placement's advert object. Its events stop when it is destroyed.
class PlacementAdvert {
 public:
  virtual ~PlacementAdvert() = default;
  virtual void Load() = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

struct ListenerEvents {
  std::function<void(const std::string& placement, const std::string& reason)> error;
  std::function<void(const std::string& placement)> interstitialLoaded;
  std::function<void(const std::string& placement)> interstitialClosed;
  std::function<void(const std::string& placement)> rewardedLoaded;
  std::function<void(const std::string& placement, bool earned)> rewardedClosed;
};

struct NativeEvents {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> error;
};

class NativeAdvert {
 public:
  virtual ~NativeAdvert() = default;
  virtual void Load() = 0;
  // Once loaded: the headline (plain text, as written) and the icon (a sprite path).
  virtual std::string Headline() const = 0;
  virtual std::string Icon() const = 0;
  // The player tapped it: the network opens what it advertises.
  virtual void RecordClick() = 0;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual std::string Name() const = 0;
  // Readies the network for this application's placements.
  virtual void Configure(const std::string& appId) = 0;

  virtual std::unique_ptr<PlacementAdvert> CreateAdvert(const std::string& placement, AdvertEvents events) = 0;

  // The listener is heard until `RemoveListener` with the id returned.
  virtual int AddListener(ListenerEvents events) = 0;
  virtual void RemoveListener(int id) = 0;
  virtual void PrepareRewarded(const std::string& placement) = 0;
  virtual void PrepareInterstitial(const std::string& placement) = 0;
  virtual bool IsLoaded(const std::string& placement) const = 0;
  virtual void Show(const std::string& placement) = 0;

  virtual std::unique_ptr<NativeAdvert> CreateNative(const std::string& placement, NativeEvents events) = 0;
};

// The network of this build: the installed one, else one that has no adverts.
AdNetwork& Network();

// Installs `network` while the handle lives; the one before comes back when it goes.
class InstalledAdNetwork {
 public:
  explicit InstalledAdNetwork(AdNetwork& network);
  ~InstalledAdNetwork();
  InstalledAdNetwork(const InstalledAdNetwork&) = delete;
  InstalledAdNetwork& operator=(const InstalledAdNetwork&) = delete;

 private:
  AdNetwork* mine_;
  AdNetwork* before_;
};

}  // namespace platform::ads
