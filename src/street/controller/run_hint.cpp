/*
 * Shows an object until a timer or a direct call ends it.
 */
#include "street/controller/run_hint.h"

#include "platform/object.h"
#include "street/controller/story_link.h"

namespace street {

KUCHEH_COMPONENT(RunHint);
KUCHEH_COMPONENT(MarketButton);

void RunHint::Active() {
  if (platform::Object* o = _obj.Get()) o->SetActive(true);
  // A second call while the hint is up starts the five seconds anew.
  timer_.Cancel();
  timer_ = After(kShowSeconds, [this] { End(); });
}

void RunHint::End() {
  timer_.Cancel();
  if (!_endEvent.empty()) RaiseStoryEventOnce(_endEvent);
  if (platform::Object* o = _obj.Get()) o->SetActive(false);
}

}  // namespace street
