#pragma once

// The controller of the story street (Story_City). It starts the street (character at the
// checkpoint's place, camera, environment, sound), owns the character's control state and the
// zone the player is using, and runs the long steps several parts share: walking the character
// to a point, the purchase page, a scene played on top behind the black loading page, the sky
// cycle, the question whether to go to work.
//
// Freezing is a stack: every modal thing (a conversation, a question, a camera flight, a
// scripted scene, a zone in use) calls FreezeCharacter and later UnFreeze; the controls come
// back only when the last freeze is released, and the character moves only while the state is
// Free. A freeze lets go of the walk directions the player holds at once (a key or button held
// through it must be pressed again afterwards); an automatic walk the story started goes on.
//
// The pause page stops the story: it takes a hold on game time (so typing, timers, walks and
// animations wait) and covers every tap until it closes; music and the page itself go on in
// real time. Leaving for the menu from it releases the hold before the menu loads.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/scene_controller.h"
#include "core/story_hooks.h"
#include "platform/audio/audio_system.h"
#include "platform/clock.h"
#include "platform/field_codec.h"
#include "platform/math_types.h"
#include "platform/object_ref.h"
#include "platform/signal.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"
#include "street/go_to_work_question.h"
#include "ui/back_key.h"

namespace street {

class BWEffect;
class Story_AmbientSfx;
class Story_BlackLoading;
class Story_Input;
class Story_Pause;
class Story_ShopPage;
class StoryZone;

// An item a zone sells: its picture, its name in display form ("$" breaks lines), its price.
struct ShopItem {
  std::string Icon;
  std::string FarsiName;
  int32_t CoinPrice = 0;
  // What the purchase gives, stored in the same change as its charge (not scene data).
  std::function<void()> Paid;
  std::string ButtonText;  // display form of the buy button for this purchase; empty: the page's own
  static void Describe(platform::FieldList<ShopItem>& f) {
    f.AssetField("Icon", &ShopItem::Icon, {""});
    f.Field("FarsiName", &ShopItem::FarsiName);
    f.Field("CoinPrice", &ShopItem::CoinPrice);
    f.Field("ButtonText", &ShopItem::ButtonText);
  }
};

class Story_GamePlay : public core::SceneController,
                       public platform::Singleton<Story_GamePlay>,
                       public ui::SceneBackHandler,
                       public core::CharacterFreeze {
 public:
  enum class CharacterState { Freeze, Free };
  enum class WindType { None, Right, Left };

  platform::ComponentRef<BWEffect> BEffect;
  platform::ComponentRef<Story_Input> _input;
  platform::ComponentRef<Story_Pause> _pause;
  platform::ComponentRef<Story_BlackLoading> BlackLoading;
  platform::ComponentRef<Story_ShopPage> ShopPage;
  std::vector<CharacterState> lastCharacterState;
  CharacterState CurrentChracterState = CharacterState::Free;
  platform::Vec3 DefaultSpawnPos;
  platform::Vec3 CarSpawnPos;
  platform::ComponentRef<Story_AmbientSfx> Ambient;
  platform::AudioMixerRef EnvironmentMixer{"EnvironmentMixer"};
  float EnvironmentMaxVolume = -8;
  float RainVolume = 0;
  platform::Signal<bool> OnChangeRain;
  StoryZone* CurrentPoint = nullptr;
  int32_t _currentZone_Event_Index = 0;
  bool inSelectCurrentZoneFreezed = false;
  bool PlayerGoingToPos = false;
  // The question of the market button, in display form ("do you want to go to work?").
  std::string MarketQuestion = kGoToWorkQuestion;

  // The start step (see the top of the file).
  void Start() override;

  void FreezeCharacter() override;
  void UnFreeze() override;
  bool CanMove() const { return CurrentChracterState == CharacterState::Free; }
  // Depth of the freeze stack, for scripts and tests.
  size_t freezeDepth() const { return lastCharacterState.size(); }

  void Pause();
  void UnPause();
  bool paused() const { return pauseHold_.held(); }
  // Releases the pause hold and goes to the menu (the pause page's menu button).
  void LeaveForMenu();

  void CharacterLookAtPoint(platform::Vec3 pos) override;
  // Scene triggers call this; conversations are started by their zones and scripts.
  void PlayConversation() {}

  void SetCurrentZone(StoryZone* zone, bool isAuto);
  void DoCurrentZoneJob(int index);
  void SetNullCurrentZone(StoryZone* zone);
  void ActiveZoneJobIsDone(StoryZone* zone, int indexOfJob);

  void PlayerGoToPos(platform::Vec3 pos, std::function<void()> end);
  void EndPlayerGoToPos();

  // The purchase page for an item: its picture, its name ("$" breaks lines) and its price.
  void ShowShop(const ShopItem& item, std::function<void(bool)> end);
  // A scene asked for before the street has started (a zone's or a script's first step) waits
  // for the start, which switches the loading page off and sets the street free: played before
  // it, the page would go dark without ever telling its caller, and the freeze would stay.
  void PlayAdditive(const std::string& name, const std::string& customStartTextLoading,
                    const std::string& customEndTextLoading, std::function<void(bool)> end);
  // The sky's day-to-night cycle (the C key): the camera goes to the sky and comes back to the
  // character when the cycle ends; a call while one runs does nothing.
  void GoSkyCycle();
  bool skyCycling() const { return skyCycling_; }
  void OnUiClickMarket();
  void SetEnvironmentVolume(float f);
  void RefreshEnv();
  platform::Vec3 GetDefaultPos(platform::Vec3 fallback) const;

  // Escape with nothing else open: the pause page.
  bool OnBackKey() override;

  ~Story_GamePlay() override { core::StoryHooks::UnregisterFreeze(this); }
  void OnCreated() override;
  void OnFrame() override;
  void OnDestroyed() override;

  static void Describe(platform::TypeBuilder<Story_GamePlay>& t);

 private:
  void SelectCurrentZone();
  platform::TimeHold pauseHold_;
  bool streetStarted_ = false;
  bool skyCycling_ = false;
  std::vector<std::function<void()>> afterStart_;  // scenes on top asked for before the start
};

// The story's state names for scripts: "Freeze" or "Free".
const char* CharacterStateName(Story_GamePlay::CharacterState state);

}  // namespace street

template <>
struct platform::EnumNames<street::Story_GamePlay::CharacterState> {
  static std::span<const char* const> Get();
};
