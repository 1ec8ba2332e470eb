#pragma once

// The story's opening: two scenes on top of the street, one after the other (each with the
// loading page's texts before and after it), then a camera over the alley for twenty seconds.
// Its first freeze is never released here: the opening hands the player to the first day's
// start message, whose only way on is the go-to-work button. Going to work replaces the street,
// and the street that comes back after the shift starts free. (docs/story.md, "The opening".)

#include <string>

#include "platform/field_codec.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"

namespace beats {

class C00 : public platform::Component {
 public:
  static constexpr double kCameraSeconds = 20;

  struct Cutscene {
    std::string Name;          // the scene on top
    std::string StartMessage;  // the loading page's texts, display form
    std::string EndMessage;
    static void Describe(platform::FieldList<Cutscene>& f);
  };

  std::string StartEvent;
  Cutscene First, Second;
  std::string EndEvent, EndEvent2;
  platform::ObjectRef BlackPage;
  platform::ObjectRef Cam;

  void Play();

  void OnStarted() override;

  static void Describe(platform::TypeBuilder<C00>& t);

 private:
  platform::Routine Run();
};

}  // namespace beats
