/*
 * Walkers go round between the pool's queue and the street. PassengerActivator's endless routine
 * picks a random start position and asks PassengerPool for a walker; the pool takes one from the
 * front of the queue, dresses it, places it and activates it. Activation starts ChooseDirection,
 * after which OnFrame moves the walker until it passes an edge and gives itself back.
 */
#include "levels/passengers.h"

#include <algorithm>

#include "levels/station_voice.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics/collider.h"
#include "platform/world.h"

namespace levels {

KUCHEH_COMPONENT(Passenger);
KUCHEH_COMPONENT(PassengerPool);
KUCHEH_COMPONENT(PassengerActivator);

// ---- Passenger ----

void Passenger::ActivateLook(int32_t index) {
  // The old look is hidden before the new one is shown, so asking for the current look again
  // leaves it on. An index outside the list, such as -1, leaves no look shown.
  if (currentLookIndex >= 0 && currentLookIndex < static_cast<int32_t>(allLooks.size())) {
    if (platform::Object* look = allLooks[currentLookIndex].Get()) look->SetActive(false);
  }
  currentLookIndex = index;
  if (index >= 0 && index < static_cast<int32_t>(allLooks.size())) {
    if (platform::Object* look = allLooks[index].Get()) look->SetActive(true);
  }
}

void Passenger::OnEnabled() { StartRoutine(ChooseDirection()); }

void Passenger::OnDisabled() { walking_ = false; }

platform::Routine Passenger::ChooseDirection() {
  // Keeps OnFrame from moving the walker in its last walk's direction during the delay. The side
  // it stands on then decides: from x = -30 it walks right, from 30 or exactly 0 left.
  walking_ = false;
  co_await platform::Wait(kStartDelay);
  shouldMoveRight = object().WorldPosition().x < 0;
  object().transform().scale = {shouldMoveRight ? 1.0f : -1.0f, 1, 1};
  hasSaidDialogue = false;
  walking_ = true;
}

void Passenger::OnFrame() {
  const float x = object().WorldPosition().x;
  if (x < -kEdge || x > kEdge) {
    if (PassengerPool* pool = PassengerPool::Instance()) {
      pool->ReturnObjToPool(*this);
    } else {
      object().SetActive(false);
    }
    return;
  }
  if (!walking_) return;
  const float step = speed * static_cast<float>(world().clock().frameTime());
  object().transform().position.x += shouldMoveRight ? step : -step;
}

void Passenger::OnTriggerEntered(platform::Collider& other) {
  if (other.object().tag() != "Player" || hasSaidDialogue) return;
  PlayStationClip(world().random(), soundSource.Get(), myDialogues, dialogueChance, lastClip);
  // Set whether or not a clip was played, so the worker gets one try at a line per walk.
  hasSaidDialogue = true;
}

// ---- PassengerPool ----

void PassengerPool::OnCreated() {
  // The first pool stays the instance; a later one destroys its own object before it makes any
  // walkers.
  if (Instance() && Instance() != this) {
    duplicate_ = true;
    world().Destroy(&object());
    return;
  }
  Claim();
  Probe("level.passengersWalking", [this] {
    // Walkers not in the queue count as walking: a pool of 4 with 3 queued gives 1.
    return platform::Json(static_cast<int64_t>(std::max<int32_t>(0, poolSize) - static_cast<int64_t>(passengerQueue_.size())));
  });
  for (int32_t i = 0; i < poolSize; ++i) {
    platform::Object* copy = world().Instantiate(passengerTemplate, &object());
    if (!copy) {
      platform::Log("PassengerPool: no template \"" + passengerTemplate + "\" for " + Component::Describe());
      break;
    }
    // Walkers wait inactive, because being activated is what starts their walk.
    copy->SetActive(false);
    passengerQueue_.push_back(platform::ObjectRef(copy));
  }
  availableLooks = allLooksList;
}

platform::Object* PassengerPool::GetObjFromPool(platform::Vec3 targetPos) {
  platform::Object* walker = nullptr;
  // A reference that no longer gives an object is dropped and the next one tried.
  while (!walker && !passengerQueue_.empty()) {
    walker = passengerQueue_.front().Get();
    passengerQueue_.pop_front();
  }
  if (!walker) return nullptr;
  if (auto* passenger = walker->GetComponent<Passenger>(); passenger && !availableLooks.empty()) {
    const int pick = world().random().Range(0, static_cast<int>(availableLooks.size()));
    const int32_t look = availableLooks[pick];
    passenger->ActivateLook(look);
    // The look was just read from this list, so find always gives erase a valid position.
    availableLooks.erase(std::find(availableLooks.begin(), availableLooks.end(), look));
    if (availableLooks.empty()) availableLooks = allLooksList;
  }
  // A returned walker still stands past the edge, so it must be moved before it is activated, or
  // its next OnFrame could send it straight back.
  walker->SetWorldPosition(targetPos);
  walker->SetActive(true);
  return walker;
}

// A passer-by already back in the queue is not queued twice, so it is never handed out twice.
void PassengerPool::ReturnObjToPool(Passenger& passenger) {
  passenger.object().SetActive(false);
  const platform::ObjectRef ref(&passenger.object());
  for (const platform::ObjectRef& idle : passengerQueue_) {
    if (idle.id() == ref.id()) return;
  }
  passengerQueue_.push_back(ref);
}

// ---- PassengerActivator ----

void PassengerActivator::OnStarted() { StartRoutine(Send()); }

void PassengerActivator::SendOne() {
  PassengerPool* pool = PassengerPool::Instance();
  if (!pool || spawnPositions.empty()) return;
  platform::Object* start = spawnPositions[world().random().Range(0, static_cast<int>(spawnPositions.size()))].Get();
  if (start) pool->GetObjFromPool(start->WorldPosition());
}

platform::Routine PassengerActivator::Send() {
  for (;;) {
    SendOne();
    // The floor of 0.1 s keeps a delay of zero or less from making the loop spin without a pause.
    co_await platform::Wait(std::max(0.1f, delayBetweenPassengers));
  }
}

}  // namespace levels
