/*
 * Keeps one episode's events grouped by checkpoint and answers which of them come before a given
 * checkpoint. Recording changes only the list in memory; saving it is left to the caller.
 */
#include "story/checkpoint_data.h"

#include <algorithm>

#include "story/event_manager.h"

namespace story {

namespace {
// A process-wide development switch, set once from the command line.
bool writesBack = false;
}  // namespace

bool RecordingWritesBack() { return writesBack; }
void SetRecordingWritesBack(bool on) { writesBack = on; }

// The whole episode is searched first, so "Door " at checkpoint 4 is refused if "door" is already
// recorded at checkpoint 1. The spelling that was first raised is the one stored.
bool CheckPointData::AddEvent(int32_t checkPointIndex, const std::string& eventName) {
  if (!Recording) return false;
  const std::string wanted = GameEvents::NormaliseEventName(eventName);
  for (const CPD& entry : Datas) {
    for (const std::string& e : entry.Events) {
      if (GameEvents::NormaliseEventName(e) == wanted) return false;
    }
  }
  for (CPD& entry : Datas) {
    if (entry.CheckPointIndex != checkPointIndex) continue;
    if (std::find(entry.Events.begin(), entry.Events.end(), eventName) != entry.Events.end()) return false;
    entry.Events.push_back(eventName);
    return true;
  }
  // With Name "Ep1" and index 3 the entry is called "Ep1_C_3". It goes to the end, so entries need
  // not be in index order.
  Datas.push_back(CPD{Name + "_C_" + std::to_string(checkPointIndex), checkPointIndex, {eventName}});
  return true;
}

std::vector<std::string> CheckPointData::GetEvents(int32_t checkPointIndex) const {
  std::vector<std::string> out;
  for (const CPD& entry : Datas) {
    // The checkpoint asked for is left out: 2 returns the events of 0 and 1. The loop runs to the
    // end because a lower index may follow a higher one.
    if (entry.CheckPointIndex < checkPointIndex) out.insert(out.end(), entry.Events.begin(), entry.Events.end());
  }
  return out;
}

std::vector<std::string> CheckPointData::AllEvents() const {
  std::vector<std::string> out;
  for (const CPD& entry : Datas) out.insert(out.end(), entry.Events.begin(), entry.Events.end());
  return out;
}

}  // namespace story
