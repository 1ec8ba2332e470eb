#pragma once

// The demo scene's counter: every tap on its button counts, the label shows the count, and when
// the goal is reached a trophy appears after a short pause. It exists to show the engine end to
// end (scene data, actions, routines, state probes) until the real menu replaces it.

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"
#include "platform/ui/text.h"

namespace demo {

class DemoCounter : public platform::Component {
 public:
  int goal = 3;
  float trophyDelay = 0.5f;
  std::string labelFormat = "Taps: *";
  platform::ComponentRef<platform::Text> label;
  platform::ObjectRef trophy;

  void Increment();
  int taps() const { return taps_; }

  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;

  static void Describe(platform::TypeBuilder<DemoCounter>& t) {
    t.Field("goal", &DemoCounter::goal);
    t.Field("trophyDelay", &DemoCounter::trophyDelay);
    t.Field("labelFormat", &DemoCounter::labelFormat);
    t.Field("label", &DemoCounter::label);
    t.Field("trophy", &DemoCounter::trophy);
    t.Operation("Increment", &DemoCounter::Increment);
  }

 private:
  platform::Routine Celebrate();
  void ShowCount();
  int taps_ = 0;
};

}  // namespace demo
