/*
 * Holds the game's shared switches and moves the player between scenes. Saved flags go to the
 * settings or UserData at each call, with no copy kept here, while the run's own state sits in
 * plain fields. Workplaces, episodes and coins are reached through StoryHooks, whose answers may
 * be null, so each use has a fallback. Muting music or dialogue takes two steps: store the switch,
 * then call RefreshAudioMixer, which turns the stored switches into mixer levels.
 */
#include "core/main_manager.h"

#include "core/necessary_info.h"
#include "core/scenes.h"
#include "core/settings_access.h"
#include "core/story_hooks.h"
#include "core/user_data.h"
#include "platform/log.h"
#include "platform/system/open_address.h"
#include "platform/world.h"

namespace core {

KUCHEH_COMPONENT(MainManager);


namespace {

// LastSet looks at indices 0 to 2; a flag stored at a higher index would not be found by
// GetLastJavad or GetLastFarid until this grows.
constexpr int32_t kBuyFlagCount = 3;
constexpr const char* kRateIntentAction = "android.intent.action.EDIT";

std::string JavadKey(int32_t index) { return "JavadBuyDone" + std::to_string(index); }
std::string FaridKey(int32_t index) { return "FaridBuyDone" + std::to_string(index); }

// Scans downwards, so the highest set index wins and gaps do not matter: with 0 and 2 set and 1
// clear the result is 2. With none set it is -1, which callers must not use as an index.
int32_t LastSet(const std::function<bool(int32_t)>& isSet) {
  for (int32_t i = kBuyFlagCount - 1; i >= 0; --i) {
    if (isSet(i)) return i;
  }
  return -1;
}

}  // namespace

// Registers the run's fields and the operations that return nothing. The saved flags have no field
// here because their value lives in the store.
void MainManager::Describe(platform::TypeBuilder<MainManager>& t) {
  t.Field("AdReward_LastTime", &MainManager::AdReward_LastTime);
  t.Field("AdReward_Delay", &MainManager::AdReward_Delay);
  t.Field("AdReward_Reward", &MainManager::AdReward_Reward);
  t.Field("AdForce_LastTime", &MainManager::AdForce_LastTime);
  t.Field("AdForce_Delay", &MainManager::AdForce_Delay);
  t.Field("AdForce_Reward", &MainManager::AdForce_Reward);
  t.Field("ManualCanPlayAds", &MainManager::ManualCanPlayAds);
  t.Field("_scenes", &MainManager::_scenes);
  t.Field("MarketGamePlayed", &MainManager::MarketGamePlayed);
  t.Field("checkStartMarketGame", &MainManager::checkStartMarketGame);
  t.Field("CurrentStoryEpisode", &MainManager::CurrentStoryEpisode);
  t.Field("GoToEpisodes", &MainManager::GoToEpisodes);
  t.Field("BaseMixer", &MainManager::BaseMixer);
  t.Operation("PlayMarketGame", &MainManager::PlayMarketGame);
  t.Operation("TutorialEnd", &MainManager::TutorialEnd);
  t.Operation("SetEventForEndMarketGame", &MainManager::SetEventForEndMarketGame);
  t.Operation("OnPlayedMarketGame", &MainManager::OnPlayedMarketGame);
  t.Operation("SetStoryEpisode", &MainManager::SetStoryEpisode);
  t.Operation("PlayStory", &MainManager::PlayStory);
  t.Operation("GoToMenu_SelectEpisode", &MainManager::GoToMenu_SelectEpisode);
  t.Operation("OpenRateWindow", &MainManager::OpenRateWindow);
  t.Operation("AddCoin", &MainManager::AddCoin);
  t.Operation("AutoWorkerTest", &MainManager::AutoWorkerTest);
  t.Operation("RefreshAudioMixer", &MainManager::RefreshAudioMixer);
  t.Operation("MuteCars", &MainManager::MuteCars);
  t.Operation("UnMuteCars", &MainManager::UnMuteCars);
  t.Operation("SetAudioVolume_Musics_Mute", &MainManager::SetAudioVolume_Musics_Mute);
  t.Operation("SetAudioVolume_Dialogues_Mute", &MainManager::SetAudioVolume_Dialogues_Mute);
}

void MainManager::OnCreated() {
  Claim();
  // No video has been watched yet in this run: the free tab's delay is over from the start,
  // rather than keeping the first video back for `AdReward_Delay` seconds of play.
  AdReward_LastTime = -AdReward_Delay;
  // The probes read the value when they are called, so they show the present state and not the one
  // at creation. They capture `this` and must not be called after the component is gone.
  Probe("mainManager.TutorialPlayed", [this] { return platform::Json(TutorialPlayed()); });
  Probe("mainManager.MarketPlayingCount",
                  [this] { return platform::Json(static_cast<int64_t>(MarketPlayingCount())); });
  Probe("mainManager.AudioVolume_Musics_Mute", [this] { return platform::Json(AudioVolume_Musics_Mute()); });
  // What the mute switch did to the mixer, in decibels (null without a mixer).
  Probe("mainManager.BaseMixer.Music", [this] {
    float decibels = 0;
    return BaseMixer.GetFloat("Music", &decibels) ? platform::Json(static_cast<double>(decibels)) : platform::Json();
  });
}

// The mixer does not know the saved switches, so they are applied once at the start.
void MainManager::OnStarted() { RefreshAudioMixer(); }

// ---- Saved flags ----

bool MainManager::TutorialPlayed() const { return settings::GetBool(kTutorialPlayedKey, false); }
void MainManager::SetTutorialPlayed(bool value) { settings::SetBool(kTutorialPlayedKey, value); }
bool MainManager::IsShowIntro() const { return settings::GetBool(kIsShowIntroKey, false); }
void MainManager::SetIsShowIntro(bool value) { settings::SetBool(kIsShowIntroKey, value); }
bool MainManager::IsFaramarzEnded() const { return settings::GetBool(kIsFaramarzEndedKey, false); }
void MainManager::SetIsFaramarzEnded(bool value) { settings::SetBool(kIsFaramarzEndedKey, value); }
int32_t MainManager::MarketPlayingCount() const { return settings::GetInt(kMarketPlayingCountKey, 0); }
void MainManager::SetMarketPlayingCount(int32_t value) { settings::SetInt(kMarketPlayingCountKey, value); }
bool MainManager::AudioVolume_Musics_Mute() const { return settings::GetBool(kMusicsMuteKey, false); }
// Stores the switch and leaves the mixer alone; RefreshAudioMixer has to follow before the change
// is heard. The dialogue switch below works the same way.
void MainManager::SetAudioVolume_Musics_Mute(bool value) { settings::SetBool(kMusicsMuteKey, value); }
bool MainManager::AudioVolume_Dialogues_Mute() const { return settings::GetBool(kDialoguesMuteKey, false); }
void MainManager::SetAudioVolume_Dialogues_Mute(bool value) { settings::SetBool(kDialoguesMuteKey, value); }
bool MainManager::IsTutorialGamePlayPlayed() const { return settings::GetBool(kIsTutorialGamePlayPlayedKey, false); }
void MainManager::SetIsTutorialGamePlayPlayed(bool value) { settings::SetBool(kIsTutorialGamePlayPlayedKey, value); }
bool MainManager::IsTutorialFlyPlayed() const { return settings::GetBool(kIsTutorialFlyPlayedKey, false); }
void MainManager::SetIsTutorialFlyPlayed(bool value) { settings::SetBool(kIsTutorialFlyPlayedKey, value); }
bool MainManager::IsTutorialMusicDevicePlayed() const {
  return settings::GetBool(kIsTutorialMusicDevicePlayedKey, false);
}
void MainManager::SetIsTutorialMusicDevicePlayed(bool value) {
  settings::SetBool(kIsTutorialMusicDevicePlayedKey, value);
}

void MainManager::AutoWorkerTest(bool value) { settings::SetBool(kAutoWorkerKey, value); }
bool MainManager::AutoWorker() const { return settings::GetBool(kAutoWorkerKey, false); }

// The purchase flags go through UserData, unlike the flags above, which use the settings directly.
// Reads and writes must take the same route with the same key.
bool MainManager::GetJavadBuyDone(int32_t index) const { return UserData::GetBool(JavadKey(index), false); }
void MainManager::SetJavadBuyDone(int32_t index, bool done) { UserData::SetBool(JavadKey(index), done); }
bool MainManager::GetFaridBuyDone(int32_t index) const { return UserData::GetBool(FaridKey(index), false); }
void MainManager::SetFaridBuyDone(int32_t index, bool done) { UserData::SetBool(FaridKey(index), done); }
int32_t MainManager::GetLastJavad() const {
  return LastSet([this](int32_t i) { return GetJavadBuyDone(i); });
}
int32_t MainManager::GetLastFarid() const {
  return LastSet([this](int32_t i) { return GetFaridBuyDone(i); });
}

// ---- Game flow ----

void MainManager::PlayMarketGame() {
  // Raised before the scene loads, so this counts games started, not games finished: the first
  // call stores 1 even if the player leaves the level early.
  SetMarketPlayingCount(MarketPlayingCount() + 1);
  SceneEnum target = SceneEnum::GamePlay_4;
  // GamePlay_4 remains the target when no workplace provider is registered.
  if (WorkplaceSceneProvider* workplaces = StoryHooks::Workplaces()) target = workplaces->CurrentWorkplaceScene();
  Scenes::Load(target, true);
}

void MainManager::TutorialEnd() {
  // Stored before the scene change, so the next scene can already see that the tutorial is over.
  SetTutorialPlayed(true);
  PlayMarketGame();
}

void MainManager::SetEventForEndMarketGame() { checkStartMarketGame = true; }

void MainManager::OnPlayedMarketGame() {
  // Does nothing until SetEventForEndMarketGame has armed the check. Neither flag is cleared here,
  // so a later game finds the check still armed.
  if (checkStartMarketGame) MarketGamePlayed = true;
}

// The number is taken unchecked; PlayStory finds out whether such an episode exists.
void MainManager::SetStoryEpisode(int32_t c) { CurrentStoryEpisode = c; }

// Plays the episode held in CurrentStoryEpisode, so SetStoryEpisode has to come first. With a
// provider, an unknown episode ends the call before any load; without one, Story_City is loaded
// whatever the number.
void MainManager::PlayStory() {
  SceneEnum scene = SceneEnum::Story_City;
  if (EpisodeSceneProvider* episodes = StoryHooks::Episodes()) {
    auto found = episodes->EpisodeScene(CurrentStoryEpisode);
    if (!found) {
      // A broken episode index must not send the player into a scene that does not exist.
      platform::Log("MainManager: no episode " + std::to_string(CurrentStoryEpisode) + "; the story stays closed");
      return;
    }
    scene = *found;
  } else {
    platform::Log("MainManager: no episode list yet; playing the story on Story_City");
  }
  Scenes::Load(scene, true);
  // The early return above skips this, so a refused episode leaves the car sound as it was.
  UnMuteCars();
}

void MainManager::GoToMenu_SelectEpisode() {
  // Raised before the load, so it already stands when the menu scene starts.
  GoToEpisodes = true;
  Scenes::Load(SceneEnum::Menu, true);
}

// Gives an empty string when there is no NecessaryInfo, so callers must be ready for one. The
// switch has no default, which lets a compiler warn when a new store is added without a case.
std::string MainManager::StoreURLFor(TargetStore store) {
  NecessaryInfo* info = NecessaryInfo::Instance();
  if (!info) return "";
  switch (store) {
    case TargetStore::Myket: return info->MyketLink;
    case TargetStore::CafeBazaar: return info->CafeBazaarLink;
  }
  return "";
}

std::string MainManager::GetStoreURL() const { return StoreURLFor(kTargetStore); }

// The stores need different calls: Myket's page opens as a plain address, CafeBazaar's through an
// Android intent with its own action. The result is what the platform call reports, or false
// without links.
bool MainManager::OpenRateWindowFor(TargetStore store) {
  NecessaryInfo* info = NecessaryInfo::Instance();
  if (!info) {
    platform::Log("MainManager: no store links (NecessaryInfo) to rate the game with");
    return false;
  }
  switch (store) {
    case TargetStore::Myket: return platform::system::OpenAddress(info->MyketRatePageUrl);
    case TargetStore::CafeBazaar: return platform::system::StartIntent(kRateIntentAction, info->CafeBazaarRatePageUrl);
  }
  return false;
}

void MainManager::OpenRateWindow() { OpenRateWindowFor(kTargetStore); }

// ---- Coins ----

void MainManager::UseCoin(int32_t coin, std::function<void(bool)> onResult) {
  if (CoinService* coins = StoryHooks::Coins()) {
    // `onResult` is moved away here and must not be used afterwards; the return keeps the fallback
    // below from touching it.
    coins->UseCoin(coin, true, std::move(onResult));
    return;
  }
  platform::Log("MainManager: no coin system; cannot spend " + std::to_string(coin) + " coins");
  // Answers at once, so a caller waiting for the result can go on. The test matters because
  // calling an empty std::function throws.
  if (onResult) onResult(false);
}

// Drops the result; code that must know whether the coins were kept calls BankCoin.
void MainManager::AddCoin(int32_t coin) { BankCoin(coin); }

bool MainManager::BankCoin(int32_t coin) {
  if (CoinService* coins = StoryHooks::Coins()) return coins->AddCoin(coin, false);
  platform::Log("MainManager: no coin system; " + std::to_string(coin) + " coins are lost");
  return false;
}

// ---- Audio ----

void MainManager::SetMixer(const char* parameter, float decibels) {
  // A missing parameter is logged and the caller goes on, so a mixer without "Music" still gets
  // its "Dialogue" level.
  if (!BaseMixer.SetFloat(parameter, decibels)) {
    platform::Log(std::string("MainManager: mixer \"") + BaseMixer.name() + "\" has no parameter \"" + parameter + "\"");
  }
}

// Writes both channels whether muted or not, so it can be repeated after any change. Unmuting sets
// kAudibleDecibels, not the level from before the mute.
void MainManager::RefreshAudioMixer() {
  SetMixer("Music", AudioVolume_Musics_Mute() ? kSilentDecibels : kAudibleDecibels);
  SetMixer("Dialogue", AudioVolume_Dialogues_Mute() ? kSilentDecibels : kAudibleDecibels);
}

// The car mute is not saved: it exists in the mixer alone, and RefreshAudioMixer neither sets nor
// clears it.
void MainManager::MuteCars() { SetMixer("Car", kSilentDecibels); }

void MainManager::UnMuteCars() { SetMixer("Car", kAudibleDecibels); }

}  // namespace core
