/*
 * Runs a scene on top of the street as one routine: talk, video, a swap of two groups of objects,
 * talk again, then the hand-over to the next scene. Init puts the objects in their first state and
 * starts Play, which awaits each part before the next. A part that cannot play is passed over, so
 * the end event, the checkpoint and the scene change are still reached.
 */
#include "beats/e03_story_zirzamin.h"

#include "cinema/video_player_system.h"
#include "core/scenes.h"
#include "platform/log.h"
#include "platform/shown.h"
#include "beats/beat_steps.h"
#include "story/event_sources.h"

namespace beats {

using story::EventSourceReader;
using story::RaisedEvent;

KUCHEH_COMPONENT(E03_Story_Zirzamin);

namespace {

std::vector<RaisedEvent> ZirzaminEvents(const platform::Json& scene) {
  const platform::Json* end = scene.Find("_endEvent");
  if (!end || !end->IsString()) return {};
  // The flag is true because Play calls ReachCheckPoint right after raising this event; the two
  // have to be kept in step.
  return {{end->AsString(), "_endEvent", true}};
}

void ShowAll(std::vector<platform::ObjectRef>& objects, bool shown) {
  for (platform::ObjectRef& o : objects) platform::SetShown(o, shown);
}

}  // namespace

KUCHEH_EVENT_SOURCE(E03_Story_Zirzamin, "E03_Story_Zirzamin", ZirzaminEvents);

void E03_Story_Zirzamin::Describe(platform::TypeBuilder<E03_Story_Zirzamin>& t) {
  DescribeBase(t);
  t.AssetField("_startCon", &E03_Story_Zirzamin::_startCon, {".json"});
  t.AssetField("_endCon", &E03_Story_Zirzamin::_endCon, {".json"});
  t.AssetField("_clip", &E03_Story_Zirzamin::_clip, {".json"});
  t.Field("_beforeClipObjs", &E03_Story_Zirzamin::_beforeClipObjs);
  t.Field("_afterClipObjs", &E03_Story_Zirzamin::_afterClipObjs);
  t.Field("_endEvent", &E03_Story_Zirzamin::_endEvent);
}

void E03_Story_Zirzamin::Init() {
  AdditiveBase::Init();
  // Both groups are set here, so the scene starts right whatever state its objects were saved in.
  ShowAll(_beforeClipObjs, true);
  ShowAll(_afterClipObjs, false);
  StartRoutine(Play());
}

platform::Routine E03_Story_Zirzamin::Play() {
  co_await Talk(_startCon);
  if (cinema::VideoPlayerSystem* video = cinema::VideoPlayerSystem::Instance(); video && !_clip.empty()) {
    // The clip's name is copied into the callback, which therefore does not depend on the field
    // while the video is being started.
    platform::WaitCallback<void> ended([video, clip = _clip](std::function<void()> end) {
      video->PlayVideo(clip, false, std::move(end));
    });
    co_await ended;
  } else {
    platform::Log("E03_Story_Zirzamin: no video player; the basement goes on without its video");
  }
  // The swap waits for the video's end, so the earlier objects stay in place until then.
  ShowAll(_beforeClipObjs, false);
  ShowAll(_afterClipObjs, true);
  co_await Talk(_endCon);
  Raise(_endEvent);
  ReachCheckPoint();
  // The callback captures nothing, so it does not need this component to outlive the change of
  // scene.
  core::Scenes::BehindBlackPage([] { return core::Scenes::ReplaceAndAwaitStart(kEndingScene); });
}

}  // namespace beats
