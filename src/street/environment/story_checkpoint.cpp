/*
 * Builds a fresh set of rules on each request: a registered source is asked first, then the story
 * data's current checkpoint, and the default values remain when neither gives one.
 */
#include "street/environment/story_checkpoint.h"

#include "story/story_data.h"

namespace street {

namespace {
const CheckpointSource* g_source = nullptr;
}

// The pointer is borrowed, so a source must unregister before it is destroyed; a second
// registration replaces the first.
void RegisterCheckpointSource(const CheckpointSource* source) { g_source = source; }

void UnregisterCheckpointSource(const CheckpointSource* source) {
  if (g_source == source) g_source = nullptr;
}

CheckpointRules CurrentCheckpointRules() {
  if (g_source) return g_source->CurrentRules();
  CheckpointRules rules;
  const story::StoryData* data = story::StoryData::Instance();
  const story::StoryData::Episode::CheckPoint* checkpoint = data ? data->GetCurrentCheckpoint() : nullptr;
  if (!checkpoint) return rules;
  rules.EnvironmentIndex = checkpoint->EnvironmentIndex;
  rules.SpawnCustomPos = checkpoint->SpawnCustomPos;
  rules.CustomX = checkpoint->CustomX;
  rules.CantRun = checkpoint->CantRun;
  rules.Time = checkpoint->Time;
  return rules;
}

}  // namespace street
