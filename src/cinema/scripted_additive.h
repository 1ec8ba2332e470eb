#pragma once

// A short scripted scene played on top of the street: its parts appear one after another
// (`Steps`, `StepSeconds` apart), then its choices; a choice's button ends the scene with
// EndAdditive(true) or EndAdditive(false). Until the minigames come, this is the street's
// additive scene.

#include <vector>

#include "cinema/additive_base.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"

namespace cinema {

class ScriptedAdditive : public AdditiveBase {
 public:
  std::vector<platform::ObjectRef> Steps;
  float StepSeconds = 1;
  platform::ObjectRef Choices;

  void Init() override;

  static void Describe(platform::TypeBuilder<ScriptedAdditive>& t) {
    DescribeBase(t);
    t.Field("Steps", &ScriptedAdditive::Steps);
    t.Field("StepSeconds", &ScriptedAdditive::StepSeconds);
    t.Field("Choices", &ScriptedAdditive::Choices);
  }

 private:
  platform::Routine Reveal();
};

}  // namespace cinema
