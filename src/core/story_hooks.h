#pragma once

// What the main manager needs from the story, the workplace environments and the coin system,
// which come later in the game's code. Each of those registers itself here when it is created
// and unregisters when it is destroyed; until then the main manager falls back:
//   - no episode scenes: PlayStory goes to Story_City, the street every episode is played in;
//   - no environment: PlayMarketGame goes to GamePlay_4, the default workplace;
//   - no coin service: UseCoin answers false (nothing can be bought) and AddCoin drops the
//     coins; both log a line so the missing service is seen.

#include <cstdint>
#include <functional>
#include <optional>

#include "core/scene_enum.h"
#include "platform/math_types.h"

namespace core {

// The story's episode list: the scene each episode is played in.
class EpisodeSceneProvider {
 public:
  virtual ~EpisodeSceneProvider() = default;
  // Nothing when there is no such episode.
  virtual std::optional<SceneEnum> EpisodeScene(int32_t episode) const = 0;
};

// The current environment of the street: which workplace scene its job leads to.
class WorkplaceSceneProvider {
 public:
  virtual ~WorkplaceSceneProvider() = default;
  virtual SceneEnum CurrentWorkplaceScene() const = 0;
};

// The coin balance.
class CoinService {
 public:
  virtual ~CoinService() = default;
  virtual void UseCoin(int32_t coin, bool showStoreNotEnough, std::function<void(bool)> onResult) = 0;
  // False when the save refused the grant: nothing was added.
  virtual bool AddCoin(int32_t coin, bool mute) = 0;
};

// The story street's freeze stack (the street controller): whatever shows something modal over
// the story (a conversation, a question, a camera flight) freezes the character through it and
// releases it after; without a street nothing is frozen.
class CharacterFreeze {
 public:
  virtual ~CharacterFreeze() = default;
  virtual void FreezeCharacter() = 0;
  virtual void UnFreeze() = 0;
  // Turns the character to face a point (whom it asks a question).
  virtual void CharacterLookAtPoint(platform::Vec3) {}
};

class StoryHooks {
 public:
  StoryHooks() = delete;

  static EpisodeSceneProvider* Episodes() { return episodes_; }
  static WorkplaceSceneProvider* Workplaces() { return workplaces_; }
  static CoinService* Coins() { return coins_; }
  static CharacterFreeze* Freeze() { return freeze_; }

  static void RegisterEpisodes(EpisodeSceneProvider* p) { episodes_ = p; }
  static void RegisterWorkplaces(WorkplaceSceneProvider* p) { workplaces_ = p; }
  static void RegisterCoins(CoinService* p) { coins_ = p; }
  static void RegisterFreeze(CharacterFreeze* p) { freeze_ = p; }
  // Clears the registration only when `p` is the one registered, so a replacement that came
  // first is not lost.
  static void UnregisterEpisodes(const EpisodeSceneProvider* p) {
    if (episodes_ == p) episodes_ = nullptr;
  }
  static void UnregisterWorkplaces(const WorkplaceSceneProvider* p) {
    if (workplaces_ == p) workplaces_ = nullptr;
  }
  static void UnregisterCoins(const CoinService* p) {
    if (coins_ == p) coins_ = nullptr;
  }
  static void UnregisterFreeze(const CharacterFreeze* p) {
    if (freeze_ == p) freeze_ = nullptr;
  }

 private:
  static inline EpisodeSceneProvider* episodes_ = nullptr;
  static inline WorkplaceSceneProvider* workplaces_ = nullptr;
  static inline CoinService* coins_ = nullptr;
  static inline CharacterFreeze* freeze_ = nullptr;
};

}  // namespace core
