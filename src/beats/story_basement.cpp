/*
 * Plays a scene on top of the street as a fixed timetable of conversations, sounds and animator
 * flags, then raises its end event and closes itself. Init sets the street's ambient sound and
 * starts Play, which holds the whole order. The waits add to the length of the conversations, and
 * a flag switched on stays on until a later line switches it off.
 */
#include "beats/story_basement.h"

#include "beats/beat_steps.h"
#include "beats/play_ambient.h"
#include "story/event_sources.h"

namespace beats {

using story::EventSourceReader;
using story::RaisedEvent;

KUCHEH_COMPONENT(Story_Basement);

namespace {

std::vector<RaisedEvent> BasementEvents(const platform::Json& scene) {
  const platform::Json* end = scene.Find("_endEvent");
  if (!end || !end->IsString()) return {};
  // False because Play raises this event without reaching a checkpoint.
  return {{end->AsString(), "_endEvent", false}};
}

}  // namespace

KUCHEH_EVENT_SOURCE(Story_Basement, "Story_Basement", BasementEvents);

void Story_Basement::Describe(platform::TypeBuilder<Story_Basement>& t) {
  DescribeBase(t);
  t.Field("AmbientType", &Story_Basement::AmbientType);
  t.AssetField("Con1", &Story_Basement::Con1, {".json"});
  t.AssetField("Con2", &Story_Basement::Con2, {".json"});
  t.AssetField("Con3", &Story_Basement::Con3, {".json"});
  t.AssetField("Con4", &Story_Basement::Con4, {".json"});
  t.Field("_goSfx", &Story_Basement::_goSfx);
  t.Field("_backSfx", &Story_Basement::_backSfx);
  t.Field("_endEvent", &Story_Basement::_endEvent);
  t.Field("_ekhtiarAnim", &Story_Basement::_ekhtiarAnim);
  t.Field("_shakeAnim", &Story_Basement::_shakeAnim);
  t.Field("_maskAnim", &Story_Basement::_maskAnim);
}

void Story_Basement::Init() {
  AdditiveBase::Init();
  PlayAmbient(AmbientType);
  StartRoutine(Play());
}

platform::Routine Story_Basement::Play() {
  co_await platform::Wait(1);
  co_await Talk(Con1);
  co_await platform::Wait(0.5);
  // Set before the second conversation and not cleared afterwards, so the digging goes on under
  // it.
  SetFlag(_ekhtiarAnim, "Dig", true);
  co_await Talk(Con2);
  co_await platform::Wait(1);
  PlaySound(_goSfx);
  // The shaking lasts 3 + 1 + 0.5 + 2 = 6.5 seconds plus the length of Con3.
  SetFlag(_shakeAnim, "Shake", true);
  co_await platform::Wait(3);
  // The mask stays small for 1.5 seconds plus Con3, inside the time of the shaking.
  SetFlag(_maskAnim, "Small", true);
  co_await platform::Wait(1);
  co_await Talk(Con3);
  co_await platform::Wait(0.5);
  // The sound of the way back starts together with the mask's return; the shaking stops two
  // seconds later.
  PlaySound(_backSfx);
  SetFlag(_maskAnim, "Small", false);
  co_await platform::Wait(2);
  SetFlag(_shakeAnim, "Shake", false);
  co_await platform::Wait(1);
  co_await Talk(Con4);
  co_await platform::Wait(0.5);
  // Raised before the scene closes, so the event is already there when the street takes over
  // again.
  Raise(_endEvent);
  EndAdditive(false);
}

}  // namespace beats
