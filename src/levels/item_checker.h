#pragma once

// The security stations of the package levels. The worker brings a package of unclear content
// (UnknownItemChecker) or one that looks dangerous (SuspiciousItemChecker); the station holds
// the worker, takes the package, shows it under inspection with a filling bar, and after a
// moment gives it back as an ordinary package of a kind its catalogue lists (all but its last
// two entries), adding that kind's pay to what the package already paid. Its bubble then shows
// the shelf the package must go to, until the worker's next order. The suspicious station may
// instead find the package dangerous: it shows what was inside, pays the package a second later
// and the package is gone. The wrong package shows the station's red cross for two seconds.
//
// Both stations share this base; it is not a component of its own.

#include <cstdint>
#include <string>
#include <vector>

#include "conversation/player_audio.h"
#include "levels/error_sprite.h"
#include "levels/interactable.h"
#include "levels/items.h"
#include "levels/mover.h"
#include "levels/player.h"
#include "platform/audio/audio_player.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/render/sprite_renderer.h"
#include "platform/type_registry.h"
#include "platform/ui/image.h"
#include "tutorial/tutorial_steps.h"

namespace levels {

class ItemChecker : public platform::Component, public IInteractable, public IInteractCancable {
 public:
  static constexpr double kHandOverSeconds = 0.2;
  static constexpr double kInspectionSeconds = 1.0;

  conversation::AudioDialogueType dialogueType = conversation::AudioDialogueType::itemStartInspecting;
  platform::ComponentRef<platform::AudioPlayer> soundSource;
  int32_t dialogueChance = 50;
  platform::ComponentRef<platform::Image> interactionButtonImage;
  std::string actionIcon;
  std::string interactIcon;
  platform::ObjectRef errorSprite;
  platform::ComponentRef<Player> player;
  platform::ComponentRef<Mover> mover;
  platform::ComponentRef<Items> items;
  platform::ObjectRef fillBar;
  platform::ComponentRef<platform::SpriteRenderer> itemSpriteRenderer;
  platform::ComponentRef<platform::SpriteRenderer> orderItemSprite;
  platform::ObjectRef orderItemDialogueBubble;
  platform::ObjectRef itemCheckPos;
  platform::ComponentRef<GameItem> playerCurrentItem;
  std::string lastClip;

  void OnCancleInteraction() override;
  void DeactivateDialogueBubble();
  bool inspecting() const { return inspecting_; }

  void OnStarted() override;
  void OnEnabled() override;
  void OnDisabled() override;

  template <typename T>
  static void DescribeBase(platform::TypeBuilder<T>& t) {
    t.Field("dialogueType", &ItemChecker::dialogueType);
    t.Field("soundSource", &ItemChecker::soundSource);
    t.Field("dialogueChance", &ItemChecker::dialogueChance);
    t.Field("interactionButtonImage", &ItemChecker::interactionButtonImage);
    t.AssetField("actionIcon", &ItemChecker::actionIcon, {""});
    t.AssetField("interactIcon", &ItemChecker::interactIcon, {""});
    t.Field("errorSprite", &ItemChecker::errorSprite);
    t.Field("player", &ItemChecker::player);
    t.Field("mover", &ItemChecker::mover);
    t.Field("items", &ItemChecker::items);
    t.Field("fillBar", &ItemChecker::fillBar);
    t.Field("itemSpriteRenderer", &ItemChecker::itemSpriteRenderer);
    t.Field("orderItemSprite", &ItemChecker::orderItemSprite);
    t.Field("orderItemDialogueBubble", &ItemChecker::orderItemDialogueBubble);
    t.Field("itemCheckPos", &ItemChecker::itemCheckPos);
    t.Operation("DeactivateDialogueBubble", &ItemChecker::DeactivateDialogueBubble);
  }

 protected:
  // Notes the worker's package; null when the hands are empty.
  GameItem* NoteCarried();
  void ShowActionIcon();
  void ShowError() { error_.Show(*this, errorSprite); }
  // Holds the worker, lets the worker say the line and takes the package.
  void BeginInspection(GameItem& item, bool detach);
  // The package shown under inspection, then the inspection's end.
  platform::Routine ShowUnderInspection(GameItem& item);
  // Gives the package the kind of catalogue entry `index` (the bubble shows it) and adds its pay.
  void Retype(GameItem& item, int index);
  // Any entry but the last two.
  int DrawRetypeIndex();
  void EndInspection();
  void Say(const std::vector<std::string>& clips);

  bool inspecting_ = false;

 private:
  ErrorFlash error_;
  platform::Connection delivered_;
};

// The station for packages of unclear content (`type`, authored as `itemType`, `unknown` by
// default).
class UnknownItemChecker : public ItemChecker, public tutorial::TutorialStepUser {
 public:
  std::vector<std::string> myDialogues;
  ItemType type = ItemType::unknown;
  int32_t myDialogueIndex = 5;

  bool CanInteract() override;
  void OnInteract() override;
  std::vector<int32_t> TutorialSteps() const override { return {6, myDialogueIndex}; }

  static void Describe(platform::TypeBuilder<UnknownItemChecker>& t) {
    DescribeBase(t);
    t.AssetField("myDialogues", &UnknownItemChecker::myDialogues, {".wav", ".ogg"});
    t.Field("itemType", &UnknownItemChecker::type);  // "type" names the component in scene data
    t.Field("myDialogueIndex", &UnknownItemChecker::myDialogueIndex);
  }

 private:
  platform::Routine Inspect(platform::ComponentRef<GameItem> item);
};

// The station for packages that look dangerous; it opens only once the tutorial of the cargo
// terminal ("GamePlay_3") has been finished.
class SuspiciousItemChecker : public ItemChecker {
 public:
  static constexpr const char* kOpensAfterTutorialOf = "GamePlay_3";
  static constexpr double kDangerPaySeconds = 1.0;

  std::vector<std::string> myDialoguesSafe;
  std::vector<std::string> myDialoguesDanger;
  std::vector<std::string> dangerIcons;

  bool CanInteract() override;
  void OnInteract() override;

  static void Describe(platform::TypeBuilder<SuspiciousItemChecker>& t) {
    DescribeBase(t);
    t.AssetField("myDialoguesSafe", &SuspiciousItemChecker::myDialoguesSafe, {".wav", ".ogg"});
    t.AssetField("myDialoguesDanger", &SuspiciousItemChecker::myDialoguesDanger, {".wav", ".ogg"});
    t.AssetField("dangerIcons", &SuspiciousItemChecker::dangerIcons, {""});
  }

 private:
  platform::Routine Inspect(platform::ComponentRef<GameItem> item);
};

}  // namespace levels
