#pragma once

// The worker's cleaning: the tool in hand, the dirty places in reach, the clean button and the
// arrows at the screen edges that point at dirty places out of view.
//
// - One tool in hand at a time; taking another puts the first back on its rack.
// - Walking onto a dirty place with a tool offers the clean button, showing the tool's icon.
//   Where dirty places overlap, the one the tool in hand cleans is the one worked on.
// - Holding the button with the right tool (CleanButton) fades the dirt; when it is gone the
//   place pays 30 coins into the round's wallet. The wrong tool flashes the place's error sign.
// - The tutorial starts with one floor stain; cleaning it soils `secondDirtForTut`, a window,
//   and the tutorial then asks for the glass cleaner (`currentCleanTutType`, the only tool the
//   pick-up button offers meanwhile).
//
// The tally of the hall's dirt (DirtCounters) is kept here, one for the level.
// States for scripts: cleaning.dirty, cleaning.tool, cleaning.at, cleaning.arrows.

#include <cstdint>
#include <vector>

#include "conversation/player_audio.h"
#include "economy/player_wallet.h"
#include "levels/cleaning/clean_item.h"
#include "levels/cleaning/dirt_counters.h"
#include "levels/cleaning/dirt_producer.h"
#include "levels/edge_arrows.h"
#include "levels/mover.h"
#include "platform/camera/camera.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"
#include "platform/ui/image.h"
#include "tutorial/tutorial_steps.h"

namespace platform {
class Animator;
}

namespace levels {

class Cleaner : public platform::Component, public tutorial::TutorialStepUser {
 public:
  static constexpr int32_t kCoinsPerCleaning = 30;
  // Closer than this to the middle of the place, the worker keeps facing the way it faces.
  static constexpr float kFacingDeadZone = 0.05f;

  platform::ComponentRef<conversation::PlayerAudio> playerAudio;
  platform::ComponentRef<platform::Image> cleanButtonImage;
  platform::ObjectRef cleanButton;
  std::vector<platform::ComponentRef<DirtProducer>> dirtProducers;  // dirty and out of view
  platform::ComponentRef<DirtProducer> currentDirt;
  platform::ComponentRef<CleanItem> currentCleanItem;
  platform::ComponentRef<economy::PlayerWallet> playerWallet;  // found at the start
  platform::ComponentRef<Mover> mover;                          // found at the start
  platform::ComponentRef<platform::Camera> mainCam;             // found at the start
  platform::ObjectRef leftIndicator;
  platform::ObjectRef rightIndicator;
  platform::ComponentRef<DirtProducer> secondDirtForTut;
  int32_t myDialogueIndex = 3;
  CleanItemType currentCleanTutType = CleanItemType::mop;
  std::vector<platform::ComponentRef<DirtProducer>> allActiveDirts;  // dirty places in reach
  DirtCounters dirtCounters;

  void StartCleaning();
  void ReduceDirtAlpha();
  void Clean();
  void StopCleaning();
  void ActivateErrorSprite();
  bool HasCorrectCleanItem() const;
  void SetCurrentCleanItem(CleanItem* item);
  platform::Object* GetDirtFillBarPos() const;
  void AddDirtProducer(DirtProducer* place);
  void RemoveDirtProducer(DirtProducer* place);
  void PlayDialogue(conversation::AudioDialogueType type);

  void OnCreated() override;
  void OnDestroyed() override;
  void OnStarted() override;
  void OnPhysicsStep() override;
  void OnTriggerEntered(platform::Collider& other) override;
  void OnTriggerExited(platform::Collider& other) override;
  std::vector<int32_t> TutorialSteps() const override { return {myDialogueIndex, 6, 7}; }

  static void Describe(platform::TypeBuilder<Cleaner>& t) {
    t.Field("playerAudio", &Cleaner::playerAudio);
    t.Field("cleanButtonImage", &Cleaner::cleanButtonImage);
    t.Field("cleanButton", &Cleaner::cleanButton);
    t.Field("leftIndicator", &Cleaner::leftIndicator);
    t.Field("rightIndicator", &Cleaner::rightIndicator);
    t.Field("secondDirtForTut", &Cleaner::secondDirtForTut);
    t.Field("myDialogueIndex", &Cleaner::myDialogueIndex);
    t.Field("currentCleanTutType", &Cleaner::currentCleanTutType);
    t.Operation("StartCleaning", &Cleaner::StartCleaning);
    t.Operation("Clean", &Cleaner::Clean);
    t.Operation("StopCleaning", &Cleaner::StopCleaning);
  }

 private:
  platform::Animator* animator() const;
  void SetAnimatorFlag(const std::string& name, bool value);
  void ShowButton(bool shown);
  // The place in reach to work on: the last one the tool in hand cleans, else the first.
  void ChooseCurrentDirt();
  EdgeArrows<DirtProducer> arrows() { return {leftIndicator, rightIndicator, dirtProducers}; }
  platform::ComponentRef<platform::Animator> animator_;
};

}  // namespace levels
