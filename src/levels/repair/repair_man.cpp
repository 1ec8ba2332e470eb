/*
 * Joins the tool in hand, the machine the worker stands at and the repair button.
 * SetCurrentRepairItem sets the tool; entering a broken machine's trigger with a tool sets
 * currentEngine and shows the button, whose press, steps and full bar come back as StartRepairing,
 * ProcessRepairAction and Repair. Leaving the trigger or finishing the repair clears
 * currentEngine. Machines report to AddBrokenEngine and RemoveBrokenEngine for the edge arrows.
 * While the tutorial is pending, Repair also leads it from the first machine to the second.
 */
#include "levels/repair/repair_man.h"

#include "levels/interaction_manager.h"
#include "levels/repair/repair_button.h"
#include "platform/animation/animator.h"
#include "platform/object.h"
#include "platform/physics/collider.h"
#include "platform/shown.h"
#include "platform/state_name.h"
#include "platform/world.h"
#include "tutorial/tut_manager.h"
#include "tutorial/tutorial_pending.h"

namespace levels {

KUCHEH_COMPONENT(RepairMan);

void RepairMan::OnCreated() {
  platform::StateRegistry& states = world().states();
  // Every broken machine of the level, in scene order, in view or not.
  states.Register("repair.broken", [this] {
    platform::Json names = platform::Json::MakeArray();
    for (Engine* engine : world().FindComponents<Engine>()) {
      if (engine->NeedRepair()) names.Push(platform::Json(engine->object().name()));
    }
    return names;
  }, this);
  states.Register("repair.outOfView", [this] {
    platform::Json names = platform::Json::MakeArray();
    for (const auto& ref : brokenEngines) {
      if (const Engine* engine = ref.Get()) names.Push(platform::Json(engine->object().name()));
    }
    return names;
  }, this);
  states.Register("repair.tool", [this] {
    const RepairItem* item = currentRepairItem.Get();
    if (!item) return platform::Json();
    const auto names = platform::EnumNames<RepairItemType>::Get();
    // The type indexes the name table directly, so a new RepairItemType value needs its name there
    // at the same position.
    return platform::Json(names[static_cast<size_t>(item->Type())]);
  }, this);
  states.Register("repair.machine", [this] { return platform::NameOrNull(currentEngine.Get()); }, this);
  // How far the repair bar has filled, 0 to 1.
  states.Register("repair.fill", [this] {
    const platform::Object* button = repairButton.Get();
    const auto* hold = button ? button->GetComponent<RepairButton>() : nullptr;
    return platform::Json(static_cast<double>(hold ? hold->fill() : 0.0f));
  }, this);
  states.Register("repair.arrows", [this] { return arrows().Sides(); }, this);
}

void RepairMan::OnDestroyed() {
  // The same names as in OnCreated; a name added there has to be added here too, since its
  // callback holds this.
  for (const char* name : {"repair.broken", "repair.outOfView", "repair.tool", "repair.machine", "repair.fill", "repair.arrows"}) {
    world().states().Unregister(name, this);
  }
}

void RepairMan::OnStarted() {
  playerWallet_ = platform::ComponentRef<economy::PlayerWallet>(object().GetComponent<economy::PlayerWallet>());
  animator_ = platform::ComponentRef<platform::Animator>(object().GetComponentInChildren<platform::Animator>());
  mover_ = platform::ComponentRef<Mover>(object().GetComponent<Mover>());
  mainCam_ = platform::ComponentRef<platform::Camera>(platform::Camera::Main(world()));
  arrows().RideOn(mainCam_.Get());
  ShowRepairButton(false);
}

void RepairMan::OnPhysicsStep() { arrows().Point(object().WorldPosition().x); }

void RepairMan::AddBrokenEngine(Engine* engine) {
  if (arrows().Add(engine)) PlayDialogue(conversation::AudioDialogueType::placeAdded);
}

void RepairMan::RemoveBrokenEngine(Engine* engine) { arrows().Remove(engine, object().WorldPosition().x); }

void RepairMan::PlayDialogue(conversation::AudioDialogueType type) {
  if (auto* audio = playerAudio.Get()) audio->PlayDialogue(type);
}

void RepairMan::SetAnimatorFlag(const std::string& name, bool value) {
  if (name.empty()) return;
  if (auto* a = animator_.Get()) a->SetBool(name, value);
}

void RepairMan::ShowRepairButton(bool shown) { SetShown(repairButton, shown); }

void RepairMan::SetCurrentRepairItem(RepairItem* item) {
  RepairItem* held = currentRepairItem.Get();
  // Nothing changes for the tool already held, or for null with empty hands. Null otherwise gives
  // the held tool back and leaves the hands empty.
  if (held == item) return;
  if (held) {
    // The old flag goes off before the new one goes on, so two tools sharing one flag still leave
    // it set.
    SetAnimatorFlag(held->GeneralAnimParameter(), false);
    held->GiveBackItem();
  }
  currentRepairItem = platform::ComponentRef<RepairItem>(item);
  if (item) SetAnimatorFlag(item->GeneralAnimParameter(), true);
}

bool RepairMan::HasCorrectRepairItem() const {
  const RepairItem* item = currentRepairItem.Get();
  const Engine* engine = currentEngine.Get();
  return item && engine && item->Type() == engine->GetNeededRepairType();
}

platform::Object* RepairMan::GetEngineFillBarPos() const {
  const Engine* engine = currentEngine.Get();
  return engine ? engine->GetFillBarPos() : nullptr;
}

void RepairMan::StartRepairing() {
  if (!HasCorrectRepairItem()) return;
  if (Mover* m = mover_.Get()) m->CanMove(false);
  // HasCorrectRepairItem has shown both references to be set, so they are used here without a
  // check.
  SetAnimatorFlag(currentRepairItem->RepairingAnimParameter(), true);
  if (auto* sound = currentEngine->GetEngineSoundSource()) sound->Play();
}

// A repair let go early also silences the machine, which otherwise works on by itself.
void RepairMan::StopRepairing() {
  // Comes before the machine check, so the worker can walk again even when the machine is gone.
  if (Mover* m = mover_.Get()) m->CanMove(true);
  Engine* engine = currentEngine.Get();
  if (!engine) return;
  if (RepairItem* item = currentRepairItem.Get()) SetAnimatorFlag(item->RepairingAnimParameter(), false);
  if (auto* sound = engine->GetEngineSoundSource()) sound->Stop();
}

void RepairMan::ProcessRepairAction(float stepSeconds) {
  if (Engine* engine = currentEngine.Get()) engine->ProcessRepairing(stepSeconds);
}

void RepairMan::ActivateErrorSprite() {
  if (Engine* engine = currentEngine.Get()) engine->ActivateErrorSprite();
}

void RepairMan::Repair() {
  Engine* engine = currentEngine.Get();
  if (!engine || !engine->NeedRepair() || !HasCorrectRepairItem()) return;
  // Mending frees a place under the cap before the tutorial's second breakdown: with a cap of 1
  // the count falls from 1 to 0, and the second machine can break.
  engine->GetRepaired();
  if (auto* sound = engine->GetEngineSoundSource()) sound->Stop();
  if (auto* wallet = playerWallet_.Get()) wallet->IncreaseCoins(kRepairCoins);
  ShowRepairButton(false);
  // StopRepairing needs currentEngine to clear the working flag, so the reference is emptied after
  // it.
  StopRepairing();
  currentEngine = platform::ComponentRef<Engine>();

  if (!tutorial::IsTutorialPending(world())) return;
  auto* tut = tutorial::TutManager::Instance();
  // The first tutorial repair sets myDialogueIndex to kSecondHoldStep below, so finding that value
  // here means the second machine is done.
  if (myDialogueIndex == kSecondHoldStep) {
    if (tut) {
      tut->TutIsDone(kLastTutorialStep);
      tut->ShowNextText();
    }
    return;
  }
  if (Engine* second = secondEngineForTut.Get()) {
    second->GetBroken();
    AddBrokenEngine(second);
  }
  if (tut) tut->ShowNextText();
  // RepairItem::OfferedInTutorial compares with this, so the glove is the tool offered next.
  currentRepairTutType = RepairItemType::workGlove;
  myDialogueIndex = kSecondHoldStep;
}

void RepairMan::OnTriggerEntered(platform::Collider& other) {
  RepairItem* item = currentRepairItem.Get();
  Engine* engine = FindInterface<Engine>(other.object());
  // Without a tool nothing is remembered: a worker who comes empty-handed has to fetch one and
  // walk in again to get the button.
  if (!item || !engine || !engine->NeedRepair()) return;
  currentEngine = platform::ComponentRef<Engine>(engine);
  if (auto* image = repairButtonImage.Get(); image && !item->ActionSprite().empty()) image->SetSprite(item->ActionSprite());
  ShowRepairButton(true);
  // The tutorial asks for the hold only once the tool in hand is the one this machine takes;
  // with another, the machine's error sign tells the worker to fetch the right one.
  if (tutorial::IsTutorialPending(world()) && HasCorrectRepairItem()) {
    if (auto* tut = tutorial::TutManager::Instance()) {
      tut->TutIsDone(myDialogueIndex);
      tut->ShowNextText();
    }
  }
}

void RepairMan::OnTriggerExited(platform::Collider& other) {
  if (!FindInterface<Engine>(other.object())) return;
  // Hidden while currentEngine is still set: hiding releases a held button, and StopRepairing then
  // still finds the machine to silence.
  ShowRepairButton(false);
  currentEngine = platform::ComponentRef<Engine>();
}

}  // namespace levels
