#include "street/controller/story_link.h"

#include "platform/component.h"
#include "platform/log.h"

namespace street {

std::optional<CheckpointView> CurrentCheckpoint() { return std::nullopt; }

void OnCheckpointReached(const platform::Component&, std::function<void()>) {}

bool RaiseStoryEventOnce(const std::string& name) {
  platform::Log("Story: no event manager to raise \"" + name + "\"");
  return false;
}

}  // namespace street
