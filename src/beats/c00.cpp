/*
 * Plays two scenes in a row over a black page, then shows a camera for a fixed time, raising an
 * event at the start, after the scenes and after the camera. Play does the setup and starts Run,
 * which carries the rest in order. Neither scene's result is asked for, so the sequence goes on
 * even when one could not play.
 */
#include "beats/c00.h"

#include "platform/shown.h"
#include "beats/beat_steps.h"
#include "story/event_sources.h"

namespace beats {

using story::EventSourceReader;
using story::RaisedEvent;

KUCHEH_COMPONENT(C00);

namespace {

std::vector<RaisedEvent> OpeningEvents(const platform::Json& c) {
  std::vector<RaisedEvent> out;
  // These names must match the ones given in Describe, since both read the same content.
  for (const char* field : {"StartEvent", "EndEvent", "EndEvent2"}) {
    const platform::Json* e = c.Find(field);
    if (e && e->IsString()) out.push_back({e->AsString(), field, false});
  }
  return out;
}

}  // namespace

KUCHEH_EVENT_SOURCE(C00, "C00", OpeningEvents);

void C00::Cutscene::Describe(platform::FieldList<Cutscene>& f) {
  f.Field("Name", &Cutscene::Name);
  f.Field("StartMessage", &Cutscene::StartMessage);
  f.Field("EndMessage", &Cutscene::EndMessage);
}

void C00::Describe(platform::TypeBuilder<C00>& t) {
  t.Field("StartEvent", &C00::StartEvent);
  t.Field("First", &C00::First);
  t.Field("Second", &C00::Second);
  t.Field("EndEvent", &C00::EndEvent);
  t.Field("EndEvent2", &C00::EndEvent2);
  t.Field("BlackPage", &C00::BlackPage);
  t.Field("Cam", &C00::Cam);
  t.Operation("Play", &C00::Play);
}

void C00::OnStarted() { platform::SetShown(Cam, false); }

void C00::Play() {
  platform::SetShown(Cam, false);
  Freeze();  // the opening freeze: see the top of the header
  // The page goes up before the first scene and stays until both are over, so it also covers the
  // short gap between them.
  platform::SetShown(BlackPage, true);
  Raise(StartEvent);
  StartRoutine(Run());
}

platform::Routine C00::Run() {
  co_await PlayScene(First.Name, First.StartMessage, First.EndMessage);
  co_await platform::Wait(0.1);
  co_await PlayScene(Second.Name, Second.StartMessage, Second.EndMessage);
  Raise(EndEvent);
  platform::SetShown(BlackPage, false);
  // This is the second freeze on top of Play's: the count goes from 1 to 2 here, and the UnFreeze
  // below brings it back to 1, not 0.
  Freeze();
  platform::SetShown(Cam, true);
  co_await platform::Wait(kCameraSeconds);
  platform::SetShown(Cam, false);
  UnFreeze();
  Raise(EndEvent2);
}

}  // namespace beats
