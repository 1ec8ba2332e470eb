/*
 * Builds a fresh JSON object on each call from the world's scenes, load history, clock and
 * registered states.
 */
#include "app/report.h"

#include "platform/world.h"

namespace app {

using platform::Json;

Json BuildReport(platform::World& world) {
  Json report = Json::MakeObject();
  report.Set("scene", world.activeSceneName());
  Json scenes = Json::MakeArray();
  for (const auto& s : world.loadedScenes()) scenes.Push(s.name);
  report.Set("scenes", scenes);
  Json loads = Json::MakeArray();
  for (const auto& l : world.loadHistory()) {
    Json entry = Json::MakeObject();
    entry.Set("name", l.name);
    entry.Set("mode", l.mode == platform::LoadMode::Replace ? "replace" : "additive");
    loads.Push(entry);
  }
  report.Set("loads", loads);
  report.Set("frames", static_cast<int64_t>(world.clock().frameCount()));
  report.Set("time", world.clock().gameTime());
  const Json states = world.states().Snapshot();
  for (const auto& [name, value] : states.AsObject()) {
    // The fields set above win: a registered state named "time" is left out, because setting it
    // would replace the clock's value in the summary.
    if (!report.Find(name)) report.Set(name, value);
  }
  return report;
}

}  // namespace app
