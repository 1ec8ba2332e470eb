/*
 * Moves a person through a list of positions as story events are raised. Switching on connects to
 * the event manager and, if no placement has been made yet, starts a short timer for Init, which
 * jumps to the right position; after that OnNewEvent starts walks and OnFrame carries them out.
 * currentPosition is the shared marker: it names the position last placed at or set out for, and
 * -1 means none. Story_NPC_Move2 adds its facing and end event through the virtual hooks.
 */
#include "street/people/story_npc_move.h"

#include <algorithm>
#include <cmath>

#include "platform/object.h"
#include "platform/world.h"
#include "story/event_manager.h"
#include "street/people/story_npc.h"

namespace street {

KUCHEH_COMPONENT(Story_NPC_Move);
KUCHEH_COMPONENT(Story_NPC_Move2);

namespace {
constexpr double kInitDelay = 0.1;

bool EventExists(const std::string& name) {
  // A position without an event name therefore never counts as reached, and OnNewEvent does not
  // walk to it or past it.
  if (name.empty()) return false;
  GameEvents::EventManager* events = GameEvents::EventManager::Instance();
  return events && events->IsExistEvent(name);
}
}  // namespace

template <typename Position>
platform::Object& NpcStepper<Position>::Body() const {
  if (platform::Object* body = m_transform.Get()) return *body;
  return this->object();
}

template <typename Position>
void NpcStepper<Position>::SetWalk(bool walk) {
  if (platform::Animator* a = m_animator.Get()) a->SetBool("Walk", walk);
}

template <typename Position>
void NpcStepper<Position>::OnEnabled() {
  if (GameEvents::EventManager* events = GameEvents::EventManager::Instance()) {
    // Only a new event moves the person on; the other two notices are heard and left alone.
    added_ = events->OnAddNewTriggerEvent.Connect(*this, [this](const std::string&, bool) { OnNewEvent(); });
    updated_ = events->OnUpdateTriggerEvent.Connect(*this, [](const std::string&, bool) {});
    started_ = events->OnStartTriggerEvent.Connect(*this, [](const std::string&, bool) {});
  }
  if (!isInited) RequestInit();
}

template <typename Position>
void NpcStepper<Position>::OnDisabled() {
  added_.Disconnect();
  updated_.Disconnect();
  started_.Disconnect();
  init_.Cancel();
  // Cleared along with the timer; left set, it would make RequestInit return early after the next
  // switching on, and Init would not run.
  initRequested_ = false;
  if (isLerp) {
    isLerp = false;
    SetWalk(false);
  }
  if (InitEveryActivation()) isInited = false;
}

template <typename Position>
void NpcStepper<Position>::RequestInit() {
  if (initRequested_) return;
  initRequested_ = true;
  init_ = this->After(kInitDelay, [this] {
    initRequested_ = false;
    Init();
  });
}

template <typename Position>
void NpcStepper<Position>::Init() {
  isInited = true;
  currentPosition = -1;
  platform::Object& body = Body();
  // Runs through the whole list, gaps included: with events 0 and 2 raised, the person ends at
  // position 2. Each jump is compared with the one before, so from 5 by way of 3 to 8 it ends
  // facing right.
  for (size_t i = 0; i < Positions.size(); ++i) {
    if (!EventExists(Positions[i].Event)) continue;
    const float from = body.WorldPosition().x;
    SetWorldX(body, Positions[i].X);
    if (Positions[i].X != from) FaceBody(body, Positions[i].X > from);
    currentPosition = static_cast<int32_t>(i);
  }
  if (currentPosition >= 0) Placed(Positions[static_cast<size_t>(currentPosition)]);
}

// Before the first placement the placement itself reads every event raised so far, so a new
// one only asks for it (walking to a position now would be undone by it a moment later).
template <typename Position>
void NpcStepper<Position>::OnNewEvent() {
  if (!isInited) {
    RequestInit();
    return;
  }
  const size_t next = static_cast<size_t>(currentPosition + 1);
  // Only the next position is tested, not the name of the event that came. If the event of
  // position 2 comes before that of 1, the person waits, then takes one step for each later
  // notice.
  if (next >= Positions.size() || !EventExists(Positions[next].Event)) return;
  StartWalk(Positions[next]);
  currentPosition += 1;
}

template <typename Position>
void NpcStepper<Position>::StartWalk(const Position& to) {
  startX = Body().WorldPosition().x;
  endX = to.X;
  lerpT = 0;
  lerpF = 0;
  // m_speed is seconds per unit, so a larger value is slower: 6 units at 0.5 take 3 s.
  lerpD = m_speed * std::abs(endX - startX);
  isLerp = true;
  SetWalk(true);
}

template <typename Position>
void NpcStepper<Position>::OnFrame() {
  if (!isLerp) return;
  Walking();
  lerpT += static_cast<float>(this->world().clock().frameTime());
  lerpF = lerpD > 0 ? lerpT / lerpD : 1.0f;
  platform::Object& body = Body();
  SetWorldX(body, startX + std::min(lerpF, 1.0f) * (endX - startX));
  if (endX != startX) FaceBody(body, endX > startX);
  if (lerpF < 1) return;
  SetWorldX(body, endX);
  // Cleared before Arrived, which may raise an event; a walk started from there must not be
  // switched off by these lines.
  isLerp = false;
  SetWalk(false);
  if (currentPosition >= 0 && static_cast<size_t>(currentPosition) < Positions.size()) {
    Arrived(Positions[static_cast<size_t>(currentPosition)]);
  }
}

// The member bodies are defined in this source file, so each position record needs its
// instantiation here for other files to link.
template class NpcStepper<NpcPosition>;
template class NpcStepper<NpcPosition2>;

// Replaces the facing the jump gave. The EndEvent is not raised here, only at the end of a walk.
void Story_NPC_Move2::Placed(const Position& p) { FaceBody(Body(), p.FrontIsRight); }

void Story_NPC_Move2::Walking() {
  SetWalk(true);
  if (currentPosition >= 0 && static_cast<size_t>(currentPosition) < Positions.size()) {
    lerpFrontIsRight = Positions[static_cast<size_t>(currentPosition)].FrontIsRight;
  }
}

void Story_NPC_Move2::Arrived(const Position& p) {
  // OnFrame called Walking earlier in this same frame, so the value is already that of the
  // position reached.
  FaceBody(Body(), lerpFrontIsRight);
  if (p.EndEvent.empty() || EventExists(p.EndEvent)) return;
  if (GameEvents::EventManager* events = GameEvents::EventManager::Instance()) events->AddEvent(p.EndEvent, false);
}

}  // namespace street
