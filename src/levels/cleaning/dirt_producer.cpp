/*
 * Switches a place between clean and dirty and fades its dirt in between. Leaving view leads a
 * clean place through `GenerateDirt` to `EnableDirt`; the worker ends it with `DisableDirt`. Those
 * two keep the tally, the arrow list and the sprites in step with `isDirty`, so later changes to
 * it must go through them.
 */
#include "levels/cleaning/dirt_producer.h"

#include <algorithm>

#include "levels/cleaning/cleaner.h"
#include "levels/cleaning/dirt_counters.h"
#include "platform/object.h"
#include "platform/shown.h"
#include "platform/world.h"
#include "tutorial/tutorial_pending.h"

namespace levels {

KUCHEH_COMPONENT(DirtProducer);

DirtCounters* DirtProducer::counters() const {
  Cleaner* c = cleaner.Get();
  return c ? &c->dirtCounters : nullptr;
}

void DirtProducer::OnStarted() {
  if (platform::Object* dirt = myDirt.Get()) {
    myDirtSprite = platform::ComponentRef<platform::SpriteRenderer>(dirt->GetComponent<platform::SpriteRenderer>());
  }
  dirtAlpha = maxDirtAlpha;
  ShowDirtAlpha();
  if (!isDirty) {
    SetShown(myDirt, false);
    SetShown(dirtIndicator, false);
  }
  SetShown(errorSprite, false);
  // Comes after the sprite is found, so that `EnableDirt` can set its alpha.
  if (shouldBeFirstPollutedForTut && tutorial::IsTutorialPending(world())) EnableDirt();
}

bool DirtProducer::NeighbourIsDirty() const {
  return std::any_of(myNeighbours.begin(), myNeighbours.end(), [](const auto& n) {
    const DirtProducer* place = n.Get();
    return place && place->isDirty;
  });
}

void DirtProducer::OnBecameInvisible() {
  // Set before `GenerateDirt`, since `EnableDirt` reads it to choose between the arrows and the
  // marker.
  inView_ = false;
  Cleaner* c = cleaner.Get();
  if (isDirty) {
    if (c) c->AddDirtProducer(this);
    return;
  }
  if (tutorial::IsTutorialPending(world()) || NeighbourIsDirty()) return;
  GenerateDirt();
}

void DirtProducer::OnBecameVisible() {
  inView_ = true;
  if (!isDirty) return;
  SetShown(dirtIndicator, true);
  if (Cleaner* c = cleaner.Get()) c->RemoveDirtProducer(this);
}

void DirtProducer::GenerateDirt() {
  // Two tries in three go on; the draw is made before anything else is looked at.
  if (world().random().Range(0, 3) == 0) return;
  const DirtCounters* tally = counters();
  if (!canBeDirty || !tally || !tally->Allows(dirtProducerType, maxTotalDirtyPlaces)) return;
  EnableDirt();
}

void DirtProducer::EnableDirt() {
  // Keeps a place that is already dirty from being counted twice.
  if (isDirty) return;
  if (DirtCounters* tally = counters()) tally->Added(dirtProducerType);
  isDirty = true;
  canBeDirty = false;
  // A place dirtied within the cooldown would otherwise get `canBeDirty` back while still dirty.
  cooldown_.Cancel();
  dirtAlpha = maxDirtAlpha;
  ShowDirtAlpha();
  SetShown(myDirt, true);
  Cleaner* c = cleaner.Get();
  if (c) c->PlayDialogue(conversation::AudioDialogueType::placeAdded);
  // Out of view the edge arrows point at it; a place made dirty in plain sight (by the
  // tutorial) shows its marker at once, since it will not hear itself come into view.
  if (inView_) {
    SetShown(dirtIndicator, true);
  } else if (c) {
    c->AddDirtProducer(this);
  }
}

void DirtProducer::DisableDirt() {
  if (!isDirty) return;
  SetShown(myDirt, false);
  isDirty = false;
  Cleaner* c = cleaner.Get();
  if (c) {
    c->RemoveDirtProducer(this);
    c->PlayDialogue(conversation::AudioDialogueType::placeRemoved);
  }
  SetShown(dirtIndicator, false);
  if (DirtCounters* tally = counters()) tally->Removed(dirtProducerType);
  // Stops the pending hide from firing after the place is clean.
  errorHide_.Cancel();
  SetShown(errorSprite, false);
  cooldown_.Cancel();
  cooldown_ = After(kCleanCooldownSeconds, [this] { canBeDirty = true; });
}

void DirtProducer::ShowDirtAlpha() {
  if (auto* sprite = myDirtSprite.Get()) sprite->SetColor(platform::Color{1, 1, 1, dirtAlpha});
}

void DirtProducer::ReduceDirtAlpha() {
  // At the default speed 0.6 falls to 0.37 after one second and reaches 0 after about 2.6, where
  // it stays. This is only the look; the button's fill decides when the place is clean.
  dirtAlpha = std::max(0.0f, dirtAlpha - decreaseDirtAlphaSpeed * static_cast<float>(platform::Clock::kPhysicsStep));
  ShowDirtAlpha();
}

void DirtProducer::ResetDirtAlpha() {
  dirtAlpha = maxDirtAlpha;
  ShowDirtAlpha();
}

void DirtProducer::ActivateErrorSprite() {
  // A repeated error while the sign is up does not restart its one-second timer.
  if (Shown(errorSprite)) return;
  SetShown(errorSprite, true);
  errorHide_ = After(kErrorSeconds, [this] {
    SetShown(errorSprite, false);
    ResetDirtAlpha();
  });
}

}  // namespace levels
