#include "street/environment/story_checkpoint.h"

namespace street {

namespace {
const CheckpointSource* g_source = nullptr;
}

void RegisterCheckpointSource(const CheckpointSource* source) { g_source = source; }

void UnregisterCheckpointSource(const CheckpointSource* source) {
  if (g_source == source) g_source = nullptr;
}

CheckpointRules CurrentCheckpoint() { return g_source ? g_source->CurrentRules() : CheckpointRules{}; }

}  // namespace street
