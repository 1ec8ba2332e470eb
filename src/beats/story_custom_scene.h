#pragma once

// A scripted scene on top of the street, driven by the story's events: it holds jobs, each a
// run of conversations between a start event and an end event. When it starts it plays the
// first job (in order) whose start event exists and whose end event does not, then adds the
// end event, reaches the next checkpoint and refreshes the street when the job says so, and
// ends with true. Loaded again, the same scene plays its next job: the opening of the story is
// one scene loaded twice. A scene with no job that applies plays nothing and never ends, so
// its callers load it only when one does (the story's gates see to that).

#include <string>
#include <vector>

#include "cinema/additive_base.h"
#include "platform/field_codec.h"
#include "platform/type_registry.h"
#include "street/controller/story_ambient_sfx.h"

namespace beats {

class Story_CustomScene : public cinema::AdditiveBase {
 public:
  struct Job {
    std::string StartEvent;
    std::string EndEvent;
    std::vector<std::string> Datas;  // conversation assets, played in order
    bool RefreshEnv = false;
    bool ReachCheckPoint = false;
    static void Describe(platform::FieldList<Job>& f);
  };

  street::Story_AmbientSfx::OtherType AmbientType = street::Story_AmbientSfx::OtherType::Street;
  std::vector<Job> Jobs;
  int32_t doJob = -1;
  int32_t currentData = 0;

  void Init() override;
  // Plays a job by its index, whatever the events say (nothing in the story calls it).
  void doThisJob(int32_t index);
  // The job the events choose now, or -1.
  int32_t ChooseJob() const;

  static void Describe(platform::TypeBuilder<Story_CustomScene>& t);

 private:
  platform::Routine PlayJob(int32_t index);
};

}  // namespace beats
