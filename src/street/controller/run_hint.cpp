/*
 * Active shows the hint and starts a timer that calls End, which raises the story event and hides
 * the hint.
 */
#include "street/controller/run_hint.h"

#include "platform/object.h"
#include "story/event_sources.h"
#include "street/controller/story_link.h"

namespace street {

KUCHEH_COMPONENT(RunHint);
KUCHEH_COMPONENT(MarketButton);

KUCHEH_EVENT_SOURCE(RunHint, "RunHint", [](const platform::Json& hint) {
  std::vector<story::RaisedEvent> out;
  if (const platform::Json* end = hint.Find("_endEvent"); end && end->IsString()) out.push_back({end->AsString(), "_endEvent"});
  return out;
});

void RunHint::Active() {
  if (platform::Object* o = _obj.Get()) o->SetActive(true);
  // Showing the hint again restarts the full time; otherwise the earlier timer would end it early.
  timer_.Cancel();
  timer_ = After(kShowSeconds, [this] { End(); });
}

void RunHint::End() {
  timer_.Cancel();
  if (!_endEvent.empty()) RaiseStoryEventOnce(_endEvent);
  if (platform::Object* o = _obj.Get()) o->SetActive(false);
}

}  // namespace street
