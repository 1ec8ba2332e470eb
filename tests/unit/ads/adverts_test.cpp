// The adverts: the daily limit kept by AdTiming (its roll-over on the device's day of the year),
// the manager's order of tests (limit before availability, interval, disable mask, counting only
// a watched advert and only after the caller heard), and the house network through both
// adapters as the game places them (the Adverts template): watched to the end, closed early,
// shown without a loaded advert, a forced request with only the rewarded placement loaded.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../economy/coin_world.h"
#include "ads/ad_network_helper.h"
#include "ads/ad_network_main_menu.h"
#include "ads/ad_timing.h"
#include "ads/house_adverts.h"
#include "ads/interestial_ad_manager.h"
#include "ads/new_ad_network_helper.h"
#include "core/settings_access.h"
#include "core/user_data.h"
#include "platform/device_clock.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "text/persian_lang.h"

namespace adstest {

// An adapter whose adverts a test controls: ready or not, and how a showing ends.
class ScriptedAdapter : public ads::InterestialAdSystemBase {
 public:
  // IsAdAvailable answers true when either flag is set, so clearing this one alone still leaves an
  // advert available; a test that wants nothing ready must clear both.
  bool ready = true;
  bool rewardReady = true;
  ads::AdShowResult ending = ads::AdShowResult::Showed;
  int shows = 0;
  bool lastForce = false;
  // When set, the showing waits for the test to end it.
  bool hold = false;
  // Filled only by a ShowAd made while `hold` is set. The test ends that showing by calling it
  // with a result and an adapter name.
  ads::AdDone pending;

  bool IsAdAvailable() override { return ready || rewardReady; }
  bool IsRewardAdAvailable() override { return rewardReady; }
  // Counts the showing and notes the force flag before anything ends, so a held showing is counted
  // too. Without `hold` the answer comes inside this call, before ShowAd returns.
  void ShowAd(ads::AdDone done, bool isForce) override {
    ++shows;
    lastForce = isForce;
    if (hold) {
      pending = std::move(done);
      return;
    }
    done(ending, systemName);
  }
};
KUCHEH_COMPONENT(ScriptedAdapter);

namespace {

using ads::AdShowResult;

// A coin world whose device clock is the field `now`: the installed clock reads it afresh at each
// call, so a test moves the date by assigning to it. `now` is declared before `clock`, so it has
// its value before the clock is installed and outlives it.
class AdvertWorld : public economytest::CoinWorld {
 protected:
  AdvertWorld() : clock([this] { return now; }) {}

  // Builds the timing and the manager on one object and runs a frame so that they can start before
  // the first request. The order of `adapters` matters: it is the order in which the manager tries
  // them, and the position that the disable mask's bits refer to.
  ads::InterestialAdManager& Manager(std::vector<ScriptedAdapter*> adapters, int limit = 10) {
    platform::Object* o = world->CreateObject("Adverts");
    timing = o->AddComponent<ads::AdTiming>();
    timing->LimitCount = limit;
    ads::InterestialAdManager* m = o->AddComponent<ads::InterestialAdManager>();
    for (ScriptedAdapter* a : adapters) m->adSystems.emplace_back(a);
    Frames(1);
    return *m;
  }
  ScriptedAdapter* Adapter(const std::string& name) {
    ScriptedAdapter* a = world->CreateObject(name)->AddComponent<ScriptedAdapter>();
    a->systemName = name;
    return a;
  }
  // Runs one request and answers what the caller heard so far (nothing while it is on screen);
  // `heard` keeps what it hears later.
  std::optional<AdShowResult> Request(ads::InterestialAdManager& m, bool force = false) {
    // Cleared first, so that an empty result means this request is still on screen and not that an
    // older answer was kept. The callback writes to the fixture's field because a held advert can
    // end long after Request has returned.
    heard.reset();
    m.ShowAd([this](AdShowResult r, const std::string&) { heard = r; }, "free_coin", force);
    return heard;
  }

  std::optional<AdShowResult> heard;
  // 10 February is day 41 of the year; the daily limit compares that number.
  platform::LocalDateTime now{2026, 2, 10, 10, 0, 0};
  platform::InstalledDeviceClock clock;
  ads::AdTiming* timing = nullptr;
};

TEST_F(AdvertWorld, TheDailyCountStartsAgainOnANewDayOfTheYearOnly) {
  Manager({Adapter("a")});
  const int today = now.DayOfYear();
  // The stored day is 40 and the stored count 10, which is also the limit Manager sets by default.
  // Without the roll-over CanPlay would therefore refuse.
  core::UserData::SetInt(ads::AdTiming::kLastDayKey, today - 1);
  core::UserData::SetInt(ads::AdTiming::kAdCountKey, 10);
  EXPECT_EQ(timing->TodayCount(), 0) << "the stored count belongs to yesterday";
  EXPECT_TRUE(timing->CanPlay());
  EXPECT_EQ(ads::AdTiming::AdCount(), 0);
  EXPECT_EQ(ads::AdTiming::LastDay(), today);

  timing->AdPlayed();
  timing->AdPlayed();
  EXPECT_EQ(ads::AdTiming::AdCount(), 2) << "the same day keeps its count";

  // A year later on the same day of the year, the count is taken as today's.
  now.year += 1;
  // Only the day's number is stored, and 10 February is day 41 in 2027 as it was in 2026, so the
  // count of 2 stays.
  EXPECT_EQ(now.DayOfYear(), today);
  EXPECT_TRUE(timing->CanPlay());
  EXPECT_EQ(ads::AdTiming::AdCount(), 2);

  // Day 42 differs from the stored 41, so the count falls from 2 to 0.
  now.day += 1;
  EXPECT_TRUE(timing->CanPlay());
  EXPECT_EQ(ads::AdTiming::AdCount(), 0);
}

// Availability and the limit are separate answers: IsAdAvailable stays true at 2 of 2 adverts, and
// only the request itself reports ReachLimit.
TEST_F(AdvertWorld, TheLimitIsTestedBeforeAvailabilityAndShowsNothing) {
  ScriptedAdapter* a = Adapter("a");
  ads::InterestialAdManager& m = Manager({a}, 2);
  EXPECT_EQ(Request(m), AdShowResult::Showed);
  EXPECT_EQ(Request(m), AdShowResult::Showed);
  EXPECT_EQ(ads::AdTiming::AdCount(), 2);
  EXPECT_TRUE(m.IsAdAvailable()) << "an advert is ready";
  EXPECT_EQ(Request(m), AdShowResult::ReachLimit);
  EXPECT_EQ(a->shows, 2) << "nothing is shown at the limit";

  // With nothing ready, the limit still answers first.
  a->ready = a->rewardReady = false;
  // Were availability tested first, this would be Failed, the answer a request gets when no
  // adapter can serve it.
  EXPECT_EQ(Request(m), AdShowResult::ReachLimit);
}

// The cases share one manager and run in order, so `countAfter` is a running total: 0, 0, 1, 2, 2.
// Installed counts as a success just as Showed does.
TEST_F(AdvertWorld, OnlyAWatchedAdvertCountsAndOnlyAfterTheCallerHeard) {
  ScriptedAdapter* a = Adapter("a");
  ads::InterestialAdManager& m = Manager({a});
  struct Case {
    AdShowResult ending;
    int countAfter;
  };
  const Case cases[] = {
      {AdShowResult::CancelledByUser, 0}, {AdShowResult::Failed, 0}, {AdShowResult::Showed, 1},
      {AdShowResult::Installed, 2},       {AdShowResult::CancelledByUser, 2},
  };
  for (const Case& c : cases) {
    a->ending = c.ending;
    // Both start at values the checks below reject, so a callback that is never called fails the
    // test.
    int countHeard = -1;
    bool runningHeard = true;
    m.ShowAd([&](AdShowResult r, const std::string&) {
      EXPECT_EQ(r, c.ending);
      countHeard = ads::AdTiming::AdCount();
      runningHeard = m.IsAdOnRunning();
    }, "offlineWorker", false);
    // For the Showed case the total afterwards is 1, so the caller must still see 1 - 1 = 0; for
    // the last cancelled one it sees 2 - 0 = 2.
    EXPECT_EQ(countHeard, c.countAfter - (ads::Succeeded(c.ending) ? 1 : 0)) << "the caller sees the count before";
    EXPECT_FALSE(runningHeard) << "\"IAOR\" is cleared before the caller hears";
    EXPECT_EQ(ads::AdTiming::AdCount(), c.countAfter);
    EXPECT_EQ(m.LastResult(), c.ending);
  }
}

TEST_F(AdvertWorld, AnAdvertOnScreenIsMarkedRunningUntilItEnds) {
  ScriptedAdapter* a = Adapter("a");
  a->hold = true;
  ads::InterestialAdManager& m = Manager({a});
  EXPECT_EQ(Request(m), std::nullopt);
  EXPECT_TRUE(m.IsAdOnRunning());
  // The running mark is kept in the settings as well. The default of -1 tells a key that was never
  // written from one holding 0.
  EXPECT_EQ(core::settings::GetInt("IAOR", -1), 1);
  // The adapter was handed the manager's own callback, so ending the showing here clears the mark
  // and counts the advert although ShowAd returned long ago.
  a->pending(AdShowResult::Showed, "a");
  EXPECT_FALSE(m.IsAdOnRunning());
  EXPECT_EQ(ads::AdTiming::AdCount(), 1);
}

// The interval is measured from the last rewarded advert, so before the first one nothing has to
// be waited for.
TEST_F(AdvertWorld, ARewardedAdvertHoldsTheIntervalAForcedOneDoesNot) {
  ScriptedAdapter* a = Adapter("a");
  ads::InterestialAdManager& m = Manager({a});
  m.TimingAd = true;
  m.TimeToShow = 10;
  EXPECT_TRUE(m.IsAdAvailable()) << "the interval is over from the start";
  EXPECT_EQ(Request(m), AdShowResult::Showed);
  EXPECT_FALSE(m.IsAdAvailable());
  EXPECT_FALSE(m.IsRewardAdAvailable());
  EXPECT_EQ(Request(m), AdShowResult::Failed) << "within the interval nothing is shown";
  EXPECT_EQ(a->shows, 1);
  // At 30 frames a second this is 9 of the 10 seconds; the 60 frames after it bring the total to
  // 11, past the interval.
  Frames(9 * 30);
  EXPECT_FALSE(m.IsAdAvailable());
  Frames(2 * 30);
  EXPECT_TRUE(m.IsAdAvailable());
  EXPECT_EQ(Request(m, true), AdShowResult::Showed);
  EXPECT_TRUE(m.IsAdAvailable()) << "a forced advert does not start the interval again";
}

// Bit i of the mask switches off the adapter at position i: 1 skips only the first, 3 skips both,
// 0 skips none.
TEST_F(AdvertWorld, TheDisableMaskSkipsTheAdaptersItsBitsName) {
  ScriptedAdapter* first = Adapter("first");
  ScriptedAdapter* second = Adapter("second");
  // Stored before the manager exists, so the first request shows that the saved mask works without
  // a call to SetDisabledSystems.
  core::settings::SetInt("adsdisbled", 1);
  ads::InterestialAdManager& m = Manager({first, second});
  std::string heardName;
  m.ShowAd([&](AdShowResult, const std::string& name) { heardName = name; }, "free_coin", false);
  EXPECT_EQ(heardName, "second");
  EXPECT_EQ(first->shows, 0);

  m.SetDisabledSystems(3);
  EXPECT_EQ(core::settings::GetInt("adsdisbled", 0), 3);
  EXPECT_FALSE(m.IsAdAvailable());
  EXPECT_EQ(Request(m), AdShowResult::Failed);

  m.SetDisabledSystems(0);
  m.ShowAd([&](AdShowResult, const std::string& name) { heardName = name; }, "free_coin", false);
  EXPECT_EQ(heardName, "first");
}

// An unforced request asks each adapter for a rewarded advert and passes over the first, which has
// only an interstitial. A forced request accepts either kind, so list order decides and the first
// gets it.
TEST_F(AdvertWorld, ARewardedRequestGoesToAnAdapterWithARewardedAdvertReady) {
  ScriptedAdapter* first = Adapter("first");
  ScriptedAdapter* second = Adapter("second");
  first->rewardReady = false;  // only its interstitial is loaded
  ads::InterestialAdManager& m = Manager({first, second});
  EXPECT_EQ(Request(m), AdShowResult::Showed);
  EXPECT_EQ(first->shows, 0);
  EXPECT_EQ(second->shows, 1);
  EXPECT_EQ(Request(m, true), AdShowResult::Showed);
  EXPECT_EQ(first->shows, 1) << "a forced one takes the first with any advert";
}

// The house network as the game places it, with its two adapters.
class HouseWorld : public AdvertWorld {
 protected:
  // Throws where a test would use ASSERT_NE, because googletest's fatal assertions cannot be used
  // in a constructor; the exception fails the test before a null pointer is followed. The last 30
  // frames make one second, enough for the loads to be answered.
  HouseWorld() {
    placed = world->Instantiate("Adverts");
    if (!placed) throw std::runtime_error("the Adverts template did not build");
    Frames(1);
    manager = placed->GetComponent<ads::InterestialAdManager>();
    house = placed->GetComponent<ads::HouseAdverts>();
    helper = placed->Find("Rewarded")->GetComponent<ads::AdNetworkHelper>();
    listener = placed->Find("Listener")->GetComponent<ads::NewAdNetworkHelper>();
    Frames(30);  // the loads are answered half a second later
  }
  // While an advert is up the world's clock is held, yet the adverts still measure how long they
  // were watched, so that time cannot come from the held game time.
  bool Held() const { return world->clock().held(); }

  platform::Object* placed = nullptr;
  ads::InterestialAdManager* manager = nullptr;
  ads::HouseAdverts* house = nullptr;
  ads::AdNetworkHelper* helper = nullptr;
  ads::NewAdNetworkHelper* listener = nullptr;
};

// The cases set the bounds of a full watch: 14.5 seconds (435 frames) is still a cancel, 16
// seconds is a reward. Only one of the three showings counts towards the daily limit.
TEST_F(HouseWorld, WatchedToTheEndTheAdvertIsShowedAndClosedEarlyCancelled) {
  ASSERT_EQ(house->InventorySource(), "assets") << "no services in a test world: the authored adverts";
  ASSERT_TRUE(manager->IsRewardAdAvailable());
  struct Case {
    double watchSeconds;
    AdShowResult heard;
  };
  for (const Case c : {Case{16, AdShowResult::Showed}, Case{5, AdShowResult::CancelledByUser}, Case{14.5, AdShowResult::CancelledByUser}}) {
    Frames(40);  // the spent placements load again
    EXPECT_FALSE(Request(*manager)) << "nothing is heard while the advert is up";
    ASSERT_TRUE(house->Showing());
    EXPECT_TRUE(Held()) << "game time stands under the advert";
    Frames(static_cast<int>(c.watchSeconds * 30));
    // Even after 16 seconds nothing is reported by itself; the result is given when the advert is
    // closed.
    EXPECT_FALSE(heard);
    house->OnCloseClick();
    EXPECT_EQ(heard, c.heard) << "after " << c.watchSeconds << " s";
    EXPECT_FALSE(house->Showing());
    EXPECT_FALSE(Held());
  }
  EXPECT_EQ(ads::AdTiming::AdCount(), 1);
}

TEST_F(HouseWorld, TheListenerAdapterHearsTheRewardWithTheClose) {
  // Takes the other adapter out of the choice, so the manager has to send the request to the
  // listener.
  helper->ManualEnabled = false;
  Request(*manager);
  ASSERT_TRUE(house->Showing());
  Frames(16 * 30);
  house->OnCloseClick();
  EXPECT_EQ(heard, AdShowResult::Showed);
  // Checked before another frame runs: the next load needs half a second, so the 30 frames that
  // follow are enough for it.
  EXPECT_FALSE(listener->IsRewardAdAvailable()) << "the advert is spent";
  Frames(30);
  EXPECT_TRUE(listener->IsRewardAdAvailable()) << "and prepared again";
}

TEST_F(HouseWorld, AForcedRequestWithOnlyTheRewardedPlacementLoadedFails) {
  listener->ManualEnabled = false;
  // The forced advert is spent; the availability check asks for another, which is not there yet.
  Request(*manager, true);
  ASSERT_TRUE(house->Showing());
  Frames(16 * 30);
  house->OnCloseClick();
  EXPECT_EQ(heard, AdShowResult::Showed) << "the forced placement is a rewarded one too";
  ASSERT_TRUE(helper->IsRewardAdAvailable());
  std::optional<AdShowResult> forced;
  // Asks the adapter directly, past the manager's tests, and no frame has run since the close, so
  // the forced placement cannot have loaded again. The rewarded one is still loaded but does not
  // stand in for it, and the failure comes within the call.
  helper->ShowAd([&](AdShowResult r, const std::string&) { forced = r; }, true);
  EXPECT_EQ(forced, AdShowResult::Failed);
  EXPECT_FALSE(house->Showing());
}

TEST_F(HouseWorld, AShowWhileAnotherAdvertIsUpFailsAFrameLater) {
  Request(*manager);
  ASSERT_TRUE(house->Showing());
  // The listener's placement is loaded, but the screen is taken.
  std::optional<AdShowResult> second;
  listener->ShowAd([&](AdShowResult r, const std::string&) { second = r; }, false);
  // The refusal comes through the network's error and not from ShowAd itself, so a caller must not
  // expect an answer before the call returns.
  EXPECT_FALSE(second);
  Frames(2);
  EXPECT_EQ(second, AdShowResult::Failed) << "the network's error ends the request";
  // The failed showing uses up the listener's loaded advert, while the advert on screen goes on
  // and still reports its own end below.
  EXPECT_FALSE(listener->IsRewardAdAvailable());
  house->OnCloseClick();
  EXPECT_EQ(heard, AdShowResult::CancelledByUser);
}

}  // namespace
}  // namespace adstest

namespace adstest {
namespace {

// Uses the plain advert world, where no house network is placed, so the first menu advert has
// nothing to load from. The network is added only for the second one.
TEST_F(AdvertWorld, TheMenuAdvertShowsOnceTheNetworkHasOneAndStaysHiddenWithoutANetwork) {
  world->CreateObject("PersianLang")->AddComponent<text::PersianLang>();
  platform::Object* chipless = world->Instantiate("MenuAdvert");
  ASSERT_NE(chipless, nullptr);
  // Two seconds, four times the half second a load takes, so a chip that is still hidden is not
  // merely waiting.
  Frames(60);
  EXPECT_FALSE(chipless->Find("Chip")->activeSelf()) << "no network installed: nothing loads";

  platform::Object* network = world->Instantiate("Adverts");
  ASSERT_NE(network, nullptr);
  platform::Object* menu = world->Instantiate("MenuAdvert");
  Frames(1);
  // One frame is too early for the load's answer; the chip must stay hidden until there is
  // something to show.
  EXPECT_FALSE(menu->Find("Chip")->activeSelf());
  Frames(30);
  ASSERT_TRUE(menu->Find("Chip")->activeSelf());
  const ads::AdNetworkMainMenu* advert = menu->GetComponent<ads::AdNetworkMainMenu>();
  EXPECT_EQ(advert->tempText, "نون داغ") << "the first title of the authored inventory";
  EXPECT_NE(menu->Find("Chip/Headline")->GetComponent<platform::Text>()->text, advert->tempText)
      << "the headline is shown shaped for display";
  EXPECT_EQ(menu->Find("Chip/Icon")->GetComponent<platform::Image>()->sprite, "art/ads/NoonDagh.svg");
}

}  // namespace
}  // namespace adstest
