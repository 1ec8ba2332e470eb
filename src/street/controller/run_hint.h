#pragma once

// A hint shown for five seconds (how to run, where to tap); when it goes it raises its story
// event once, so a trigger waiting for it goes on. Authored triggers call Active.
// MarketButton only holds the street's market button for the parts that show or hide it.

#include <string>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"
#include "platform/ui/button.h"

namespace street {

class RunHint : public platform::Component {
 public:
  static constexpr double kShowSeconds = 5;
  platform::ObjectRef _obj;
  std::string _endEvent;

  void Active();
  void End();

  static void Describe(platform::TypeBuilder<RunHint>& t) {
    t.Field("_obj", &RunHint::_obj);
    t.Field("_endEvent", &RunHint::_endEvent);
    t.Operation("Active", &RunHint::Active);
    t.Operation("End", &RunHint::End);
  }

 private:
  platform::TimerHandle timer_;
};

class MarketButton : public platform::Component {
 public:
  platform::ComponentRef<platform::Button> Button;
  static void Describe(platform::TypeBuilder<MarketButton>& t) { t.Field("Button", &MarketButton::Button); }
};

}  // namespace street
