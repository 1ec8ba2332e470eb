/*
 * Plays a run of conversations chosen by which story events exist, and lists for the event source
 * registry the end events its jobs can raise. Init picks a job and hands it to doThisJob, which
 * starts PlayJob as a routine; that talks through the assets, raises the end event and closes the
 * scene. The raised event is what makes ChooseJob pass over the job next time.
 */
#include "beats/story_custom_scene.h"

#include "platform/log.h"
#include "platform/object.h"
#include "beats/beat_steps.h"
#include "beats/play_ambient.h"
#include "story/event_sources.h"
#include "street/controller/story_gameplay.h"

namespace beats {

using story::EventSourceReader;
using story::RaisedEvent;

KUCHEH_COMPONENT(Story_CustomScene);

namespace {

// Works on the raw scene data. A job without a string EndEvent is skipped but still counts in the
// path, so the job after a nameless first one is reported as "Jobs[1].EndEvent".
std::vector<RaisedEvent> CustomSceneEvents(const platform::Json& scene) {
  std::vector<RaisedEvent> out;
  const platform::Json* jobs = scene.Find("Jobs");
  if (!jobs || !jobs->IsArray()) return out;
  for (size_t i = 0; i < jobs->AsArray().size(); ++i) {
    const platform::Json& job = jobs->AsArray()[i];
    const platform::Json* end = job.Find("EndEvent");
    if (!end || !end->IsString()) continue;
    const platform::Json* reach = job.Find("ReachCheckPoint");
    out.push_back({end->AsString(), "Jobs[" + std::to_string(i) + "].EndEvent", reach && reach->IsBool() && reach->AsBool()});
  }
  return out;
}

}  // namespace

KUCHEH_EVENT_SOURCE(Story_CustomScene, "Story_CustomScene", CustomSceneEvents);

void Story_CustomScene::Job::Describe(platform::FieldList<Job>& f) {
  f.Field("StartEvent", &Job::StartEvent);
  f.Field("EndEvent", &Job::EndEvent);
  f.AssetField("Datas", &Job::Datas, {".json"});
  f.Field("RefreshEnv", &Job::RefreshEnv);
  f.Field("ReachCheckPoint", &Job::ReachCheckPoint);
}

void Story_CustomScene::Describe(platform::TypeBuilder<Story_CustomScene>& t) {
  DescribeBase(t);
  t.Field("AmbientType", &Story_CustomScene::AmbientType);
  t.Field("Jobs", &Story_CustomScene::Jobs);
  t.Operation("doThisJob", &Story_CustomScene::doThisJob);
}

// With jobs A to B and B to C, and events A and B present, job 0 is passed over because B exists
// and 1 is returned.
int32_t Story_CustomScene::ChooseJob() const {
  for (size_t i = 0; i < Jobs.size(); ++i) {
    if (EventExists(Jobs[i].StartEvent) && !EventExists(Jobs[i].EndEvent)) return static_cast<int32_t>(i);
  }
  return -1;
}

void Story_CustomScene::Init() {
  AdditiveBase::Init();
  const int32_t job = ChooseJob();
  if (job < 0) {
    platform::Log("Story_CustomScene " + object().name() + ": no job applies; the scene waits");
  } else {
    doThisJob(job);
  }
  PlayAmbient(AmbientType);
}

void Story_CustomScene::doThisJob(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(Jobs.size())) {
    platform::Log("Story_CustomScene " + object().name() + ": no job " + std::to_string(index));
    return;
  }
  doJob = index;
  StartRoutine(PlayJob(index));
}

platform::Routine Story_CustomScene::PlayJob(int32_t index) {
  // A copy, because the routine is suspended at each wait and must not depend on Jobs staying
  // unchanged.
  const Job job = Jobs[index];
  for (currentData = 0; currentData < static_cast<int32_t>(job.Datas.size()); ++currentData) {
    if (currentData > 0) co_await platform::Wait(0.1);
    co_await Talk(job.Datas[currentData]);
  }
  // Three assets give two pauses between them and this one, 0.3 seconds in all; an empty list
  // comes straight here and still raises its end event.
  co_await platform::Wait(0.1);
  RaiseAlways(job.EndEvent);
  if (job.ReachCheckPoint) ReachCheckPoint();
  if (job.RefreshEnv) {
    if (street::Story_GamePlay* story = street::Story_GamePlay::Instance()) story->RefreshEnv();
  }
  EndAdditive(true);
}

}  // namespace beats
