#pragma once

// The game-flow singleton of the core scene: where the story, the workplace levels and the menu
// are entered from, the rewarded-advert values, the player's sound switches and a few flags kept
// in the save under bare keys (existing saves hold exactly these keys).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/scene_enum.h"
#include "core/target_store.h"
#include "platform/audio/audio_system.h"
#include "platform/component.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"

namespace core {

class MainManager : public platform::Component, public platform::Singleton<MainManager> {
 public:
  float AdReward_LastTime = 0;
  float AdReward_Delay = 0;
  int32_t AdReward_Reward = 100;
  float AdForce_LastTime = 0;
  float AdForce_Delay = 0;
  int32_t AdForce_Reward = 50;
  bool ManualCanPlayAds = false;
  std::vector<SceneEnum> _scenes;
  bool MarketGamePlayed = false;
  bool checkStartMarketGame = false;
  int32_t CurrentStoryEpisode = 0;
  bool GoToEpisodes = false;
  platform::AudioMixerRef BaseMixer{"MainMixer"};

  // The bare keys of the save.
  static constexpr const char* kAutoWorkerKey = "autoWorker";
  static constexpr const char* kTutorialPlayedKey = "TutorialPlayed";
  static constexpr const char* kIsShowIntroKey = "IsShowIntro";
  static constexpr const char* kIsFaramarzEndedKey = "IsFaramarzEnded";
  static constexpr const char* kMarketPlayingCountKey = "MarketPlayingCount";
  static constexpr const char* kMusicsMuteKey = "AudioVolume_Musics_Mute";
  static constexpr const char* kDialoguesMuteKey = "AudioVolume_Dialogues_Mute";
  static constexpr const char* kIsTutorialGamePlayPlayedKey = "IsTutorialGamePlayPlayed";
  static constexpr const char* kIsTutorialFlyPlayedKey = "IsTutorialFlyPlayed";
  static constexpr const char* kIsTutorialMusicDevicePlayedKey = "IsTutorialMusicDevicePlayed";

  // Mixer levels, in decibels: a group is either as authored or silent.
  static constexpr float kAudibleDecibels = 0;
  static constexpr float kSilentDecibels = -80;

  bool TutorialPlayed() const;
  void SetTutorialPlayed(bool value);
  bool IsShowIntro() const;
  void SetIsShowIntro(bool value);
  bool IsFaramarzEnded() const;
  void SetIsFaramarzEnded(bool value);
  int32_t MarketPlayingCount() const;
  void SetMarketPlayingCount(int32_t value);
  bool AudioVolume_Musics_Mute() const;
  void SetAudioVolume_Musics_Mute(bool value);
  bool AudioVolume_Dialogues_Mute() const;
  void SetAudioVolume_Dialogues_Mute(bool value);
  bool IsTutorialGamePlayPlayed() const;
  void SetIsTutorialGamePlayPlayed(bool value);
  bool IsTutorialFlyPlayed() const;
  void SetIsTutorialFlyPlayed(bool value);
  bool IsTutorialMusicDevicePlayed() const;
  void SetIsTutorialMusicDevicePlayed(bool value);

  void PlayMarketGame();
  void TutorialEnd();
  void SetEventForEndMarketGame();
  void OnPlayedMarketGame();
  void SetStoryEpisode(int32_t c);
  void PlayStory();
  void GoToMenu_SelectEpisode();
  void OpenRateWindow();
  std::string GetStoreURL() const;
  // The same for a given store, so both builds' behaviour can be checked from one build.
  static bool OpenRateWindowFor(TargetStore store);
  static std::string StoreURLFor(TargetStore store);

  // Per-index flags for two of the story's sellers, index 0 to 2, kept through UserData.
  bool GetJavadBuyDone(int32_t index) const;
  void SetJavadBuyDone(int32_t index, bool done);
  bool GetFaridBuyDone(int32_t index) const;
  void SetFaridBuyDone(int32_t index, bool done);
  // The highest index whose flag is set, -1 when none is.
  int32_t GetLastJavad() const;
  int32_t GetLastFarid() const;

  void UseCoin(int32_t coin, std::function<void(bool)> onResult);
  void AddCoin(int32_t coin);
  // AddCoin, answering whether the coins are kept (false: the save refused them, or no coins).
  bool BankCoin(int32_t coin);

  void AutoWorkerTest(bool value);
  bool AutoWorker() const;

  void RefreshAudioMixer();
  void MuteCars();
  void UnMuteCars();

  void OnCreated() override;
  void OnStarted() override;

  static void Describe(platform::TypeBuilder<MainManager>& t);

 private:
  void SetMixer(const char* parameter, float decibels);
};

}  // namespace core
