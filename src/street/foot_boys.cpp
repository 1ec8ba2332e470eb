/*
 * Decides which boys and zones show at the corner, and runs the hiring and collecting sequences.
 * Refresh derives the whole display from current state and keeps a snapshot, which OnFrame
 * compares with the live state to know when to refresh again. Hiring goes from OnBuyClick through
 * Play to the hire page; collecting goes from OnGetCoinClick through Play and OfferDouble,
 * sometimes AdvertEnded, to Pay. Both sequences freeze the character at the start, so a new branch
 * in either has to end in UnFreeze. Their delayed callbacks check a weak watch before touching the
 * component, which may be gone by then.
 */
#include "street/foot_boys.h"

#include "ads/ad_timing.h"
#include "ads/interestial_ad_manager.h"
#include "conversation/conversation_system.h"
#include "core/story_hooks.h"
#include "economy/currency_shop_free_tab.h"
#include "economy/offline_worker.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/shown.h"
#include "platform/state_name.h"
#include "platform/world.h"
#include "story/event_manager.h"
#include "street/environment/story_env_manager.h"
#include "street/people/story_npc.h"
#include "street/street_tap.h"
#include "ui/message_box.h"

namespace street {

KUCHEH_COMPONENT(FootBoys);


namespace {
// "Your income is * coins. Do you want to double it" / "by watching a short video?"
constexpr const char* kAskLine1 =
    "\ufe8e\ufe91 \ufeaa\ufbff\ufeeb\ufe8d\ufeee\ufea8\ufbff\ufee3 \ufe8e\ufbfe\ufe81 .\ufe96\ufeb3\ufe8d \ufeea\ufedc\ufeb3 * "
    "\ufe8e\ufee4\ufeb7 \ufeaa\ufee3\ufe81\ufead\ufea9";
constexpr const char* kAskLine2 =
    "\u061f\ufeaa\ufbff\ufee8\ufedb \ufeae\ufe91\ufe8d\ufeae\ufe91\ufeed\ufea9 \ufe8d\ufead \ufee5\ufe81 \ufee9\ufe8e\ufe97\ufeee\ufedb "
    "\ufeee\ufbfe\ufeaa\ufbfe\ufeed \ufeda\ufbfe \ufee5\ufeaa\ufbfe\ufea9";
// "Your income is * coins."
constexpr const char* kIncomeLine = ".\ufe96\ufeb3\ufe8d \ufeea\ufedc\ufeb3 * \ufe8e\ufee4\ufeb7 \ufeaa\ufee3\ufe81\ufead\ufea9";
// The "don't know how long yet" wait before the corner first looks at the worker.
constexpr double kFirstRefresh = 0.3;

// Replaces the first '*' with the number, so "* coins" with 120 becomes "120 coins". The line must
// contain a '*': without one, find returns npos and replace throws.
std::string WithAmount(const char* line, int32_t amount) {
  std::string out = line;
  out.replace(out.find('*'), 1, std::to_string(amount));
  return out;
}

// A negative index is raised to 0 before the cast, because -1 would otherwise turn into a huge
// size_t. There is no upper limit here, so callers compare the result with the size of their own
// list.
size_t WorkerIndex() { return static_cast<size_t>(std::max(0, economy::OfflineWorker::WorkerIndex())); }
}  // namespace

void FootBoys::Describe(platform::TypeBuilder<FootBoys>& t) {
  t.Field("Workers", &FootBoys::Workers);
  t.Field("WorkerNames", &FootBoys::WorkerNames);
  t.Field("GiveCoinInteract", &FootBoys::GiveCoinInteract);
  t.Field("BuyInteract", &FootBoys::BuyInteract);
  t.Field("IntroCon", &FootBoys::IntroCon);
  t.Field("IntroConPrison", &FootBoys::IntroConPrison);
  t.Field("BuyyedCon", &FootBoys::BuyyedCon);
  t.Field("BuyyedConPrison", &FootBoys::BuyyedConPrison);
  t.Field("NotBuyyedCon", &FootBoys::NotBuyyedCon);
  t.Field("NotBuyyedConPrison", &FootBoys::NotBuyyedConPrison);
  t.Field("ConPacks", &FootBoys::ConPacks);
  t.Field("Environment", &FootBoys::Environment);
  t.Field("OpenEvent", &FootBoys::OpenEvent);
  t.Operation("Refresh", &FootBoys::Refresh);
  t.Operation("OnBuyClick", &FootBoys::OnBuyClick);
  t.Operation("OnGetCoinClick", &FootBoys::OnGetCoinClick);
}

void FootBoys::OnCreated() {
  Claim();
  Probe("footBoys.worker", [this] { return platform::NameOrNull(ShownWorker()); });
  // Reports true only when a worker is hired and his zone is active together with its parents.
  Probe("footBoys.collect", [this] {
    const size_t i = WorkerIndex();
    const platform::Object* zone = i < GiveCoinInteract.size() ? GiveCoinInteract[i].Get() : nullptr;
    return platform::Json(economy::OfflineWorker::IsPurchased() && zone && zone->activeInHierarchy());
  });
}

void FootBoys::OnStarted() {
  // Nothing shows before the corner has looked at the worker.
  for (auto& zone : GiveCoinInteract) SetShown(zone, false);
  SetShown(BuyInteract, false);
  After(kFirstRefresh, [this] {
    // Opens the gate in OnFrame, which until now returned early and so could not show the corner
    // before the wait was over.
    refreshed_ = true;
    Refresh();
  });
}

void FootBoys::OnFrame() {
  // The street shows one environment at a time; the corner follows it.
  if (!refreshed_) return;
  bool storyChanged = false;
  // A name with no snapshot entry counts as a change, and Refresh then resizes the snapshot to
  // match the names. If the snapshot says false for boy 1 and the story now shows him, the corner
  // refreshes in this frame.
  for (size_t i = 0; i < WorkerNames.size(); ++i) storyChanged |= i >= lastStory_.size() || StoryShows(i) != lastStory_[i];
  if (storyChanged || ShownEnvironment() != lastEnvironment_ || Open() != lastOpen_) Refresh();
}

bool FootBoys::StoryShows(size_t i) const {
  if (i >= WorkerNames.size()) return false;
  const Story_NPC* person = FindPerson(world(), WorkerNames[i]);
  return person && person->object().activeInHierarchy();
}

// With an event named but no event manager present, the corner stays closed.
bool FootBoys::Open() const {
  if (OpenEvent.empty()) return true;
  const GameEvents::EventManager* events = GameEvents::EventManager::Instance();
  return events && events->IsExistEvent(OpenEvent);
}

// Without an environment manager the corner's own Environment is returned, so the corner counts as
// being in view.
int32_t FootBoys::ShownEnvironment() const {
  const Story_EnvManager* environments = Story_EnvManager::Instance();
  return environments ? environments->CurrentEnv : Environment;
}

bool FootBoys::InPrison() const { return ShownEnvironment() == kPrison; }

const platform::Object* FootBoys::ShownWorker() const {
  // The first boy standing at the corner, in the corner's own body or in the story's.
  const bool hired = economy::OfflineWorker::IsPurchased();
  for (size_t i = 0; i < Workers.size(); ++i) {
    const platform::Object* o = Workers[i].Get();
    if (!o) continue;
    // When the story shows the boy, his corner body is hidden, yet that body is still the object
    // returned, so the probe can name him. The place and event tests use the values from the last
    // Refresh, while StoryShows is asked afresh.
    const bool story = lastOpen_ && lastEnvironment_ == Environment && (!hired || i == WorkerIndex()) && StoryShows(i);
    if (o->activeInHierarchy() || story) return o;
  }
  return nullptr;
}

void FootBoys::Refresh() {
  // The snapshot is taken before the early return below. Otherwise OnFrame would see a difference
  // in every frame while the corner is out of view.
  lastEnvironment_ = ShownEnvironment();
  lastOpen_ = Open();
  // All zones go off first, so the code below only has to switch one on and an early return leaves
  // none showing.
  for (auto& zone : GiveCoinInteract) SetShown(zone, false);
  SetShown(BuyInteract, false);
  const bool here = lastEnvironment_ == Environment && lastOpen_;
  const economy::OfflineWorker* worker = economy::OfflineWorker::Instance();
  const bool hired = economy::OfflineWorker::IsPurchased();
  const size_t index = WorkerIndex();
  lastStory_.assign(WorkerNames.size(), false);
  for (size_t i = 0; i < WorkerNames.size(); ++i) lastStory_[i] = StoryShows(i);
  for (size_t i = 0; i < Workers.size(); ++i) {
    const bool story = i < lastStory_.size() && lastStory_[i];
    // With three workers and index 1 hired, only Workers[1] can show; if the story shows that boy
    // too, none of the three does.
    SetShown(Workers[i], here && (!hired || i == index) && !story);
  }
  if (!here) return;
  // A hired worker with no coins to collect leaves both kinds of zone hidden.
  if (!hired) {
    SetShown(BuyInteract, true);
  } else if (index < GiveCoinInteract.size() && worker && worker->IsCoinAvailble()) {
    SetShown(GiveCoinInteract[index], true);
  }
}

void FootBoys::Freeze() {
  if (core::CharacterFreeze* freeze = core::StoryHooks::Freeze()) freeze->FreezeCharacter();
}

void FootBoys::UnFreeze() {
  if (core::CharacterFreeze* freeze = core::StoryHooks::Freeze()) freeze->UnFreeze();
}

// Continues with `then` straight away when there is no conversation to play, so an unset line
// can't leave the character frozen. Otherwise `then` waits for the conversation's callback and
// runs whatever its bool says, unless the component is gone.
void FootBoys::Play(const std::string& conversation, std::function<void()> then) {
  conversation::ConversationSystem* system = conversation::ConversationSystem::Instance();
  if (conversation.empty() || !system) {
    then();
    return;
  }
  std::weak_ptr<const platform::Component> alive = Watch();
  system->PlayConversationAsset(conversation, [alive, then = std::move(then)](bool) {
    if (!alive.expired()) then();
  });
}

void FootBoys::OnBuyClick() {
  economy::OfflineWorker* worker = economy::OfflineWorker::Instance();
  if (!worker) {
    platform::Log("FootBoys: no offline worker to hire");
    return;
  }
  Freeze();
  // Read once and captured, so the closing line matches the introduction even if the environment
  // changes while the page is open.
  const bool prison = InPrison();
  auto openPage = [this, prison] {
    // The worker is looked up again because a conversation may have run since the click. If he is
    // gone, the character must be released here, as no later step will do it.
    economy::OfflineWorker* w = economy::OfflineWorker::Instance();
    if (!w) {
      UnFreeze();
      return;
    }
    std::weak_ptr<const platform::Component> alive = Watch();
    w->ShowPage([this, alive, prison](bool hired) {
      if (alive.expired()) return;
      if (hired) SetShown(BuyInteract, false);
      // Refreshing before the closing conversation puts the hired boy in place while it plays.
      Refresh();
      Play(hired ? (prison ? BuyyedConPrison : BuyyedCon) : (prison ? NotBuyyedConPrison : NotBuyyedCon), [this] { UnFreeze(); });
    });
  };
  if (saidIntro) {
    openPage();
    return;
  }
  saidIntro = true;
  Play(prison ? IntroConPrison : IntroCon, openPage);
}

void FootBoys::OnGetCoinClick() {
  economy::OfflineWorker* worker = economy::OfflineWorker::Instance();
  // A click that no longer applies only refreshes the zones. It returns before Freeze, so there is
  // nothing to release.
  if (!worker || !economy::OfflineWorker::IsPurchased() || !worker->IsCoinAvailble()) {
    Refresh();
    return;
  }
  Freeze();
  ratio = 1;
  const size_t index = WorkerIndex();
  std::string line;
  if (index < ConPacks.size()) {
    const ConPack& pack = ConPacks[index];
    // Reaching the cap is enough: with a cap of 500, 500 coins pick LongTimePay and 499 pick
    // NormalPay. If there is no pack or the list is empty, the line stays empty and Play goes
    // directly to OfferDouble.
    const std::vector<std::string>& lines = worker->Coin() >= worker->GetMaxInCome() ? pack.LongTimePay : pack.NormalPay;
    if (!lines.empty()) line = lines[static_cast<size_t>(world().random().Range(0, static_cast<int>(lines.size())))];
  }
  Play(line, [this] { OfferDouble(); });
}

void FootBoys::OfferDouble() {
  const economy::OfflineWorker* worker = economy::OfflineWorker::Instance();
  ui::MessageBox* box = ui::MessageBox::Instance();
  // Used only in the text shown; Pay leaves the payment itself to the worker's PayOut.
  const int32_t income = worker ? worker->Coin() : 0;
  ads::AdTiming* timing = ads::AdTiming::Instance();
  ads::InterestialAdManager* adverts = ads::InterestialAdManager::Instance();
  std::weak_ptr<const platform::Component> alive = Watch();
  if (box && timing && adverts && timing->CanPlay() && adverts->IsAdAvailable()) {
    box->AskMeessage(WithAmount(kAskLine1, income), kAskLine2, [this, alive](bool yes) {
      if (alive.expired()) return;
      ads::InterestialAdManager* manager = ads::InterestialAdManager::Instance();
      // If the advert manager has gone by the time of the answer, a yes is treated like a no, and
      // the coins are still paid once.
      if (!yes || !manager) {
        ratio = 1;
        Pay();
        return;
      }
      manager->ShowAd([this, alive](ads::AdShowResult result, const std::string&) {
        if (!alive.expired()) AdvertEnded(result);
      }, kPlace, false);
    });
    return;
  }
  if (!box) {
    Pay();
    return;
  }
  box->ShowMessage(WithAmount(kIncomeLine, income), "", [this, alive] {
    if (!alive.expired()) Pay();
  });
}

// Only a success raises the ratio to 2; any other result pays at the ratio of 1 set in
// OnGetCoinClick. ReachLimit skips the message about watching to the end. Pay follows at once,
// without waiting for that message to be closed.
void FootBoys::AdvertEnded(ads::AdShowResult result) {
  if (ads::Succeeded(result)) {
    ratio = 2;
  } else if (result != ads::AdShowResult::ReachLimit) {
    if (ui::MessageBox* box = ui::MessageBox::Instance()) {
      box->ShowMessage(economy::CurrencyShop_FreeTab::kWatchToTheEndLine1, economy::CurrencyShop_FreeTab::kWatchToTheEndLine2,
                       nullptr);
    }
  }
  Pay();
}

// Hides the zone before paying. After a refused payment Refresh brings it back if the coins are
// still available.
void FootBoys::Pay() {
  const size_t index = WorkerIndex();
  if (index < GiveCoinInteract.size()) SetShown(GiveCoinInteract[index], false);
  economy::OfflineWorker* worker = economy::OfflineWorker::Instance();
  // The coins and the worker's clock are one stored change; a refused one leaves them waiting.
  if (!worker || !worker->PayOut(ratio)) Refresh();
  // Reset after PayOut has used it, so a doubled payment doesn't carry over to the next one.
  ratio = 1;
  UnFreeze();
}

}  // namespace street
