/*
 * Works out which dirty place the worker deals with and carries the cleaning through. Trigger
 * events keep `allActiveDirts`, and `ChooseCurrentDirt` derives `currentDirt` from it and the tool
 * in hand. The clean button then drives `StartCleaning`, `ReduceDirtAlpha` on its physics steps,
 * and either `Clean` when full or `StopCleaning` when let go, all of them acting on `currentDirt`.
 * Separately, the places report themselves through `AddDirtProducer` and `RemoveDirtProducer` for
 * the edge arrows, whether or not they are in reach.
 */
#include "levels/cleaning/cleaner.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animator.h"
#include "platform/object.h"
#include "platform/physics/collider.h"
#include "platform/shown.h"
#include "platform/state_name.h"
#include "platform/world.h"
#include "tutorial/tut_manager.h"
#include "tutorial/tutorial_pending.h"

namespace levels {

KUCHEH_COMPONENT(Cleaner);

void Cleaner::OnCreated() {
  animator_ = platform::ComponentRef<platform::Animator>(object().GetComponentInChildren<platform::Animator>());
  auto& states = world().states();
  states.Register("cleaning.dirty", [this] {
    std::vector<DirtProducer*> dirty;
    for (DirtProducer* place : world().FindComponents<DirtProducer>()) {
      if (place->IsDirty()) dirty.push_back(place);
    }
    // Sorted by x, so scripts read the dirty places from left to right whatever order the world
    // lists them in.
    std::sort(dirty.begin(), dirty.end(), [](const DirtProducer* a, const DirtProducer* b) {
      return a->object().WorldPosition().x < b->object().WorldPosition().x;
    });
    platform::Json names = platform::Json::MakeArray();
    for (const DirtProducer* place : dirty) names.Push(platform::Json(place->object().name()));
    return names;
  }, this);
  states.Register("cleaning.tool", [this] {
    const CleanItem* tool = currentCleanItem.Get();
    if (!tool) return platform::Json();
    // The enum value is the index into the names, so the two must keep the same order; an empty
    // hand gives an empty value above.
    return platform::Json(platform::EnumNames<CleanItemType>::Get()[static_cast<size_t>(tool->Type())]);
  }, this);
  states.Register("cleaning.at", [this] { return platform::NameOrNull(currentDirt.Get()); }, this);
  states.Register("cleaning.arrows", [this] { return arrows().Sides(); }, this);
}

void Cleaner::OnDestroyed() {
  for (const char* name : {"cleaning.dirty", "cleaning.tool", "cleaning.at", "cleaning.arrows"}) {
    world().states().Unregister(name, this);
  }
}

void Cleaner::OnStarted() {
  playerWallet = platform::ComponentRef<economy::PlayerWallet>(object().GetComponent<economy::PlayerWallet>());
  mover = platform::ComponentRef<Mover>(object().GetComponent<Mover>());
  mainCam = platform::ComponentRef<platform::Camera>(platform::Camera::Main(world()));
  ShowButton(false);
  arrows().RideOn(mainCam.Get());
}

void Cleaner::OnPhysicsStep() { arrows().Point(object().WorldPosition().x); }

platform::Animator* Cleaner::animator() const { return animator_.Get(); }

void Cleaner::SetAnimatorFlag(const std::string& name, bool value) {
  // A tool with an empty flag name is skipped, so either of its animator flags may be left unset
  // in the scene.
  if (platform::Animator* a = animator(); a && !name.empty()) a->SetBool(name, value);
}

void Cleaner::ShowButton(bool shown) { SetShown(cleanButton, shown); }

void Cleaner::PlayDialogue(conversation::AudioDialogueType type) {
  if (auto* audio = playerAudio.Get()) audio->PlayDialogue(type);
}

void Cleaner::SetCurrentCleanItem(CleanItem* item) {
  // Taking the tool already held skips the exchange, so it is not put back on the rack. A null
  // `item` gives the held tool back and leaves the hand empty. Both flags are dropped because the
  // old tool may have been working.
  if (CleanItem* held = currentCleanItem.Get(); held && held != item) {
    SetAnimatorFlag(held->GeneralAnimParameter(), false);
    SetAnimatorFlag(held->CleaningAnimParameter(), false);
    held->GiveBackCleanItem();
  }
  currentCleanItem = platform::ComponentRef<CleanItem>(item);
  if (item) SetAnimatorFlag(item->GeneralAnimParameter(), true);
}

bool Cleaner::HasCorrectCleanItem() const {
  const CleanItem* tool = currentCleanItem.Get();
  const DirtProducer* place = currentDirt.Get();
  return tool && place && tool->Type() == place->GetNeededCleanType();
}

platform::Object* Cleaner::GetDirtFillBarPos() const {
  const DirtProducer* place = currentDirt.Get();
  return place ? place->GetFillBarPos() : nullptr;
}

void Cleaner::AddDirtProducer(DirtProducer* place) { arrows().Add(place); }

void Cleaner::RemoveDirtProducer(DirtProducer* place) { arrows().Remove(place, object().WorldPosition().x); }

void Cleaner::ChooseCurrentDirt() {
  // Places that are gone or already clean leave first, so the loop below can use each reference
  // unchecked.
  std::erase_if(allActiveDirts, [](const auto& r) { return !r.Get() || !r->IsDirty(); });
  currentDirt = allActiveDirts.empty() ? platform::ComponentRef<DirtProducer>() : allActiveDirts.front();
  if (const CleanItem* tool = currentCleanItem.Get()) {
    // The last match wins: with floor A, window B and window C in reach, the glass cleaner picks C
    // and the mop picks A. With no match the front place stays, which gives the error sign a place
    // to flash on.
    for (const auto& ref : allActiveDirts) {
      if (ref->GetNeededCleanType() == tool->Type()) currentDirt = ref;
    }
  }
}

void Cleaner::OnTriggerEntered(platform::Collider& other) {
  const CleanItem* tool = currentCleanItem.Get();
  // With empty hands the place is not recorded at all, so it does not enter `allActiveDirts`.
  if (!tool) return;
  if (auto* image = cleanButtonImage.Get(); image && !tool->ActionSprite().empty()) image->SetSprite(tool->ActionSprite());
  DirtProducer* place = other.object().GetComponent<DirtProducer>();
  if (!place || !place->IsDirty()) return;
  const bool known = std::any_of(allActiveDirts.begin(), allActiveDirts.end(), [place](const auto& r) { return r.Get() == place; });
  if (!known) allActiveDirts.emplace_back(place);
  ChooseCurrentDirt();
  // Shown even for the wrong tool: pressing it is what brings up the error sign.
  ShowButton(true);
  // The tutorial moves on only where the tool in hand does the job, so that a worker who walks
  // onto the next stain with the wrong tool is not held at a step that cannot be finished.
  if (tutorial::IsTutorialPending(world()) && HasCorrectCleanItem()) {
    if (auto* tut = tutorial::TutManager::Instance()) {
      tut->TutIsDone(myDialogueIndex);
      tut->ShowNextText();
    }
  }
}

void Cleaner::OnTriggerExited(platform::Collider& other) {
  DirtProducer* place = other.object().GetComponent<DirtProducer>();
  if (!place) return;
  std::erase_if(allActiveDirts, [place](const auto& r) { return r.Get() == place; });
  // Another overlapping place may take over here; the button goes only when none is left.
  ChooseCurrentDirt();
  if (!currentDirt.Get()) ShowButton(false);
}

void Cleaner::StartCleaning() {
  // With the wrong tool the worker is never locked in place; the button's next physics step shows
  // the error and ends the press.
  if (!HasCorrectCleanItem()) return;
  if (Mover* m = mover.Get()) m->CanMove(false);
  // The worker turns to the place it works on.
  const float towards = currentDirt->object().WorldPosition().x - object().WorldPosition().x;
  if (std::abs(towards) > kFacingDeadZone) {
    platform::Vec3& scale = object().transform().scale;
    // Only the sign changes, so the worker keeps its size: at scale -1.2 with the place 3 units to
    // the right, x becomes 1.2; with the place 0.03 away nothing changes.
    scale.x = towards < 0 ? -std::abs(scale.x) : std::abs(scale.x);
  }
  SetAnimatorFlag(currentCleanItem->CleaningAnimParameter(), true);
  if (auto* sound = currentDirt->GetDirtSoundSource()) sound->Play();
}

void Cleaner::ReduceDirtAlpha() {
  if (DirtProducer* place = currentDirt.Get()) place->ReduceDirtAlpha();
}

// Undoes `StartCleaning` and restores the dirt's strength. Each part checks its own reference, so
// it may also run after a press that never started cleaning.
void Cleaner::StopCleaning() {
  if (Mover* m = mover.Get()) m->CanMove(true);
  if (const CleanItem* tool = currentCleanItem.Get()) SetAnimatorFlag(tool->CleaningAnimParameter(), false);
  if (DirtProducer* place = currentDirt.Get()) {
    place->ResetDirtAlpha();
    if (auto* sound = place->GetDirtSoundSource()) sound->Stop();
  }
}

void Cleaner::ActivateErrorSprite() {
  if (DirtProducer* place = currentDirt.Get()) place->ActivateErrorSprite();
}

void Cleaner::Clean() {
  // Past this check both the tool and the place exist, so `place` is used without a null test.
  if (!HasCorrectCleanItem()) return;
  DirtProducer* place = currentDirt.Get();
  place->DisableDirt();
  if (auto* sound = place->GetDirtSoundSource()) sound->Stop();
  if (auto* wallet = playerWallet.Get()) wallet->IncreaseCoins(kCoinsPerCleaning);
  ShowButton(false);
  // Must run while `currentDirt` is still set: it frees the worker, drops the working flag and
  // restores the place's alpha for the next time it gets dirty.
  StopCleaning();
  std::erase_if(allActiveDirts, [place](const auto& r) { return r.Get() == place; });
  currentDirt = platform::ComponentRef<DirtProducer>();
  // Another dirty place where the worker stands stays on offer.
  ChooseCurrentDirt();
  if (currentDirt.Get()) ShowButton(true);

  if (!tutorial::IsTutorialPending(world())) return;
  auto* tut = tutorial::TutManager::Instance();
  // The index tells the two tutorial stages apart. With the default 3, walking onto the first
  // stain reports step 3 and cleaning it moves the index to 6; walking onto the window reports 6
  // and cleaning it reports 7.
  if (myDialogueIndex == 6) {
    if (tut) {
      tut->TutIsDone(7);
      tut->ShowNextText();
    }
    return;
  }
  // Goes straight to `EnableDirt`, past the draw and the spread rules, so the second stain is
  // certain to appear.
  if (DirtProducer* second = secondDirtForTut.Get()) second->EnableDirt();
  if (tut) tut->ShowNextText();
  currentCleanTutType = CleanItemType::glassClean;
  myDialogueIndex = 6;
}

}  // namespace levels
