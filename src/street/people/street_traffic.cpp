/*
 * Sends one walker or car at a time across the street, choosing who goes and from which end at
 * random. StartCrossing draws an entry, lets the subclass prepare, and sets the ends, the duration
 * and the facing; OnFrame moves the entry and calls CrossingEnds at the far end. There the two
 * kinds part: passers start again at once, cars hide and wait on a timer. currentPasser indexes
 * the subclass's list through Entry, and isLerp tells whether a crossing is under way.
 */
#include "street/people/street_traffic.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animator.h"
#include "platform/object.h"
#include "platform/world.h"
#include "street/people/story_npc.h"

namespace street {

KUCHEH_COMPONENT(Story_Passers);
KUCHEH_COMPONENT(Story_MovingCars);

namespace {
constexpr int kRedraws = 51;
constexpr float kAuthoringSpeed = 4;
constexpr float kAuthoringSize = 1;
}  // namespace

platform::Object* StreetWalker::Moved() const {
  if (platform::Object* t = _trasnform.Get()) return t;
  return _object.Get();
}

platform::Object* StreetCrossings::crossing() const {
  if (!isLerp || currentPasser < 0 || static_cast<size_t>(currentPasser) >= Count()) return nullptr;
  return Entry(static_cast<size_t>(currentPasser))._object.Get();
}

template <typename Loop>
platform::Json CrossingNames(const platform::World& w) {
  platform::Json out = platform::Json::MakeArray();
  for (const Loop* loop : w.FindComponents<Loop>()) {
    if (const platform::Object* o = loop->crossing()) out.Push(platform::Json(o->name()));
  }
  return out;
}

void StreetCrossings::OnCreated() {
  platform::World& w = world();
  // Either kind registers both names, so a street with passers but no cars still answers
  // street.cars, with an empty array.
  w.states().Register("street.passers", [&w] { return CrossingNames<Story_Passers>(w); });
  w.states().Register("street.cars", [&w] { return CrossingNames<Story_MovingCars>(w); });
}

void StreetCrossings::OnStarted() { StartCrossing(); }

void StreetCrossings::Draw() {
  const int count = static_cast<int>(Count());
  int pick = world().random().Range(0, count);
  // A single entry has to repeat, so it is not redrawn. The cap ends the loop even if the same
  // number keeps coming, and the entry then crosses twice running.
  for (int i = 0; i < kRedraws && count > 1 && pick == currentPasser; ++i) pick = world().random().Range(0, count);
  currentPasser = pick;
  for (size_t i = 0; i < Count(); ++i) {
    if (platform::Object* o = Entry(i)._object.Get()) o->SetActive(static_cast<int>(i) == pick);
  }
}

void StreetCrossings::StartCrossing() {
  if (Count() == 0) {
    isLerp = false;
    return;
  }
  Draw();
  CrossingStarts();
  const StreetWalker& entry = Entry(static_cast<size_t>(currentPasser));
  const bool fromRight = world().random().Value() > 0.5f;
  lerpStart = fromRight ? Right : Left;
  lerpEnd = fromRight ? Left : Right;
  lerpT = 0;
  lerpF = 0;
  // From 10 to -10 at speed 4 takes 5 s. A speed of zero or less gives 0, and the next frame ends
  // the crossing.
  lerpD = entry._walkSpeed > 0 ? std::abs(lerpStart - lerpEnd) / entry._walkSpeed : 0;
  isLerp = true;
  if (platform::Object* moved = entry.Moved()) {
    moved->transform().position = {lerpStart, 0, 0};
    const float n = std::abs(entry.NormalRight);
    // The sign of NormalRight is dropped, as the direction alone decides the facing; the size goes
    // to all three axes.
    moved->transform().scale = {lerpEnd > lerpStart ? n : -n, n, n};
  }
}

void StreetCrossings::OnFrame() {
  if (!isLerp) return;
  BeforeMove();
  const StreetWalker& entry = Entry(static_cast<size_t>(currentPasser));
  lerpT += static_cast<float>(world().clock().frameTime());
  lerpF = lerpD > 0 ? std::clamp(lerpT / lerpD, 0.0f, 1.0f) : 1.0f;
  if (platform::Object* moved = entry.Moved()) {
    lerpPosTemp = moved->transform().position;
    lerpPosTemp.x = lerpStart + lerpF * (lerpEnd - lerpStart);
    moved->transform().position = lerpPosTemp;
  }
  if (lerpF >= 1) {
    // Cleared before CrossingEnds, because for passers that call starts the next crossing and sets
    // it again; the other order would stop them for good.
    isLerp = false;
    CrossingEnds();
  }
}

void Story_Passers::CrossingStarts() {
  // Passers-by are always on their way.
  if (platform::Object* o = Passers[static_cast<size_t>(currentPasser)]._object.Get()) {
    if (auto* a = o->GetComponentInChildren<platform::Animator>(true)) a->SetBool("Walk", true);
  }
}

void Story_Passers::SetPasser() {
  // Replaces the whole list, so speeds and sizes set by hand are lost.
  Passers.clear();
  for (const platform::ObjectRef& o : Passerssss) {
    Passer p;
    p._object = o;
    p._trasnform = o;
    p._walkSpeed = kAuthoringSpeed;
    p.NormalRight = kAuthoringSize;
    Passers.push_back(p);
  }
}

void Story_MovingCars::SetPasser() {
  MovingCars.clear();
  for (const platform::ObjectRef& o : Passerssss) {
    CityCar c;
    c._object = o;
    c._trasnform = o;
    c._walkSpeed = kAuthoringSpeed;
    c.NormalRight = kAuthoringSize;
    MovingCars.push_back(c);
  }
}

void Story_MovingCars::BeforeMove() {
  if (sfxPlayed) return;
  float x = 0;
  const platform::Object* car = Entry(static_cast<size_t>(currentPasser)).Moved();
  // Without a car or a story character nothing is marked, so the test is made again next frame.
  if (!car || !StoryCharacterX(x)) return;
  dis = std::abs(car->WorldPosition().x - x);
  if (dis >= DistanceBeforeCameraPlay) return;
  // Marked even when no sound starts, because the player is unset or still busy. With a distance
  // of 12 and the character at 4, a car at 20 is too far and one at 15 sets this.
  sfxPlayed = true;
  if (platform::AudioPlayer* sfx = _sourceSfx.Get(); sfx && !sfx->isPlaying()) sfx->Play();
}

void Story_MovingCars::CrossingEnds() {
  if (platform::Object* o = Entry(static_cast<size_t>(currentPasser))._object.Get()) o->SetActive(false);
  // Ordered first, so Min 9 and Max 4 still draw between 4 and 9.
  const float pause = world().random().Range(std::min(Min, Max), std::max(Min, Max));
  // Stays set when OnDisabled cancels the timer, which is how OnEnabled knows a pause was cut off.
  pausing_ = true;
  pause_ = After(pause, [this] {
    pausing_ = false;
    StartCrossing();
  });
}

// The pause's timer ends with the object switched off; switched on again, the next car comes
// after a fresh pause.
void Story_MovingCars::OnDisabled() { pause_.Cancel(); }

void Story_MovingCars::OnEnabled() {
  // Does nothing on the first switching on, when OnStarted begins the crossing, nor after a car
  // was switched off on its way: isLerp is still set, and OnFrame takes it on from where it was.
  if (pausing_ && !pause_.pending()) CrossingEnds();
}

}  // namespace street
