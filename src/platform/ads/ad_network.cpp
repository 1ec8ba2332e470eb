/*
 * Supplies a fallback advertising network and keeps the pointer to the installed one. The fallback
 * loads nothing and reports failures through Later, which queues them on the current world's
 * scheduler so that a callback does not run inside the caller's own call. InstalledAdNetwork swaps
 * the shared pointer, and Network reads it afresh each time, so a reference kept from an earlier
 * call does not follow a change.
 */
#include "platform/ads/ad_network.h"

#include "platform/log.h"
#include "platform/world.h"

namespace platform::ads {

namespace {

// Events must not arrive inside the call that caused them: they go to the next frame.
void Later(std::function<void()> event) {
  // Without a current world there is no scheduler, so the event is dropped rather than run on the
  // spot.
  if (!event) return;
  if (World* world = World::Current()) world->scheduler().After(0, TimeKind::Real, std::move(event));
}

class NoAdvert : public PlacementAdvert {
 public:
  explicit NoAdvert(AdvertEvents events) : events_(std::move(events)) {}
  void Load() override {}
  bool IsLoaded() const override { return false; }
  void Show() override {
    if (auto failed = events_.showFailed) Later([failed] { failed(0); });
  }

 private:
  AdvertEvents events_;
};

class NoNative : public NativeAdvert {
 public:
  explicit NoNative(NativeEvents events) : events_(std::move(events)) {}
  void Load() override {
    if (auto error = events_.error) Later([error] { error("no advertising network in this build"); });
  }
  std::string Headline() const override { return ""; }
  std::string Icon() const override { return ""; }
  void RecordClick() override {}

 private:
  NativeEvents events_;
};

class NoNetwork : public AdNetwork {
 public:
  std::string Name() const override { return "none"; }
  void Configure(const std::string&) override {}
  std::unique_ptr<PlacementAdvert> CreateAdvert(const std::string&, AdvertEvents events) override {
    return std::make_unique<NoAdvert>(std::move(events));
  }
  int AddListener(ListenerEvents events) override {
    listener_ = std::move(events);
    return 1;
  }
  void RemoveListener(int) override { listener_ = {}; }
  void PrepareRewarded(const std::string& placement) override { Refuse(placement); }
  void PrepareInterstitial(const std::string& placement) override { Refuse(placement); }
  bool IsLoaded(const std::string&) const override { return false; }
  void Show(const std::string& placement) override { Refuse(placement); }
  std::unique_ptr<NativeAdvert> CreateNative(const std::string&, NativeEvents events) override {
    return std::make_unique<NoNative>(std::move(events));
  }

 private:
  // The prepare calls and Show all end here; with no error callback set, nothing is queued.
  void Refuse(const std::string& placement) {
    if (auto error = listener_.error) Later([error, placement] { error(placement, "no advertising network in this build"); });
  }
  ListenerEvents listener_;
};

// Returning a reference lets the handles assign the pointer, which starts as null and does not own
// the network.
AdNetwork*& Installed() {
  static AdNetwork* installed = nullptr;
  return installed;
}

}  // namespace

AdNetwork& Network() {
  static NoNetwork none;
  AdNetwork* installed = Installed();
  return installed ? *installed : none;
}

InstalledAdNetwork::InstalledAdNetwork(AdNetwork& network) : mine_(&network), before_(Installed()) { Installed() = mine_; }

InstalledAdNetwork::~InstalledAdNetwork() {
  // With A installed and then B, destroying B brings A back, and destroying A then restores null,
  // which makes Network return the fallback.
  if (Installed() == mine_) Installed() = before_;
}

}  // namespace platform::ads
