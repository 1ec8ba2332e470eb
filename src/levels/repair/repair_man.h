#pragma once

// The worker's repair behaviour in the water plant. The worker carries at most one tool (taking
// another puts the first back on its hook); walking up to a broken machine with a tool in hand
// offers the repair button, which is held until the repair bar fills. A right tool mends the
// machine for 30 coins; a wrong one flashes the machine's error sign.
//
// Broken machines out of view are listed for the two arrows at the screen edges, which point to
// the side they lie on; a machine leaves the list when it comes into view or is mended.
//
// While the tutorial is pending, walking up to the broken machine with the right tool opens the
// step that asks for the hold (`myDialogueIndex`); the first repair breaks `secondEngineForTut`
// and asks for the gloves next, the second repair ends the tutorial (step 7).

#include <cstdint>
#include <vector>

#include "conversation/player_audio.h"
#include "economy/player_wallet.h"
#include "levels/edge_arrows.h"
#include "levels/mover.h"
#include "levels/repair/engine.h"
#include "levels/repair/repair_item.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"
#include "platform/ui/image.h"
#include "tutorial/tutorial_steps.h"

namespace platform {
class Animator;
}  // namespace platform

namespace levels {

class RepairMan : public platform::Component, public tutorial::TutorialStepUser {
 public:
  static constexpr int32_t kRepairCoins = 30;
  static constexpr int32_t kLastTutorialStep = 7;
  static constexpr int32_t kSecondHoldStep = 6;

  platform::ComponentRef<conversation::PlayerAudio> playerAudio;
  platform::ComponentRef<platform::Image> repairButtonImage;
  platform::ObjectRef repairButton;
  std::vector<platform::ComponentRef<Engine>> brokenEngines;
  platform::ComponentRef<RepairItem> currentRepairItem;
  platform::ComponentRef<Engine> currentEngine;
  platform::ObjectRef leftIndicator;
  platform::ObjectRef rightIndicator;
  platform::ComponentRef<Engine> secondEngineForTut;
  int32_t myDialogueIndex = 3;
  // The tool the tutorial lets the pick-up button offer now.
  RepairItemType currentRepairTutType = RepairItemType::wrench;

  void StartRepairing();
  void Repair();
  void StopRepairing();
  void ActivateErrorSprite();
  bool HasCorrectRepairItem() const;
  // Every physics step of a held repair with the right tool.
  void ProcessRepairAction(float stepSeconds);
  void SetCurrentRepairItem(RepairItem* item);
  platform::Object* GetEngineFillBarPos() const;
  void AddBrokenEngine(Engine* engine);
  void RemoveBrokenEngine(Engine* engine);
  void PlayDialogue(conversation::AudioDialogueType type);

  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;
  void OnPhysicsStep() override;
  void OnTriggerEntered(platform::Collider& other) override;
  void OnTriggerExited(platform::Collider& other) override;
  std::vector<int32_t> TutorialSteps() const override {
    return {myDialogueIndex, kSecondHoldStep, kLastTutorialStep};
  }

  static void Describe(platform::TypeBuilder<RepairMan>& t) {
    t.Field("playerAudio", &RepairMan::playerAudio);
    t.Field("repairButtonImage", &RepairMan::repairButtonImage);
    t.Field("repairButton", &RepairMan::repairButton);
    t.Field("leftIndicator", &RepairMan::leftIndicator);
    t.Field("rightIndicator", &RepairMan::rightIndicator);
    t.Field("secondEngineForTut", &RepairMan::secondEngineForTut);
    t.Field("myDialogueIndex", &RepairMan::myDialogueIndex);
    t.Field("currentRepairTutType", &RepairMan::currentRepairTutType);
    t.Operation("StartRepairing", &RepairMan::StartRepairing);
    t.Operation("StopRepairing", &RepairMan::StopRepairing);
  }

 private:
  void SetAnimatorFlag(const std::string& name, bool value);
  void ShowRepairButton(bool shown);
  EdgeArrows<Engine> arrows() { return {leftIndicator, rightIndicator, brokenEngines}; }
  platform::ComponentRef<economy::PlayerWallet> playerWallet_;
  platform::ComponentRef<platform::Animator> animator_;
  platform::ComponentRef<Mover> mover_;
  platform::ComponentRef<platform::Camera> mainCam_;
};

}  // namespace levels
