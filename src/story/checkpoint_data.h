#pragma once

// The events that belong to each checkpoint of one episode, authored as a data asset
// (assets/story/<Episode>_Events.json). The story data replays them when the story scene starts.
//
// While authoring, a list marked Recording takes every new event raised during play into the
// current checkpoint's entry. What it gathers stays in memory (and the log says so) unless the
// run was started with --record-checkpoints, a development flag: then each change is written
// back into the asset's file at once.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/field_codec.h"
#include "platform/type_registry.h"

namespace story {

struct CheckPointData {
  struct CPD {
    std::string Name;  // the list's Name + "_C_" + the checkpoint index
    int32_t CheckPointIndex = 0;
    std::vector<std::string> Events;  // in the order they were first raised

    static void Describe(platform::FieldList<CPD>& f) {
      f.Field("Name", &CPD::Name);
      f.Field("CheckPointIndex", &CPD::CheckPointIndex);
      f.Field("Events", &CPD::Events);
    }
  };

  std::string Name;
  bool Recording = false;
  std::vector<CPD> Datas;

  // Records `eventName` at the checkpoint while Recording; true when the list changed. An event
  // is recorded once per episode (names compared trimmed and lower-cased).
  bool AddEvent(int32_t checkPointIndex, const std::string& eventName);
  // The events of every entry before `checkPointIndex`, in list order.
  std::vector<std::string> GetEvents(int32_t checkPointIndex) const;
  // Every event of every entry, in list order.
  std::vector<std::string> AllEvents() const;
  // Authoring commands of the editor; nothing to do while the game runs.
  void DeleteEpisode() {}
  void ForceSerialization() {}

  static void Describe(platform::FieldList<CheckPointData>& f) {
    f.Field("Name", &CheckPointData::Name);
    f.Field("Recording", &CheckPointData::Recording);
    f.Field("Datas", &CheckPointData::Datas);
  }
};

// Whether recorded events are written back into the asset files (--record-checkpoints).
bool RecordingWritesBack();
void SetRecordingWritesBack(bool on);

}  // namespace story
