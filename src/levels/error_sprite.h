#pragma once

// The red cross a shelf or a security station shows when the wrong package is brought: on for
// two seconds of game time, then off. A second mistake within the two seconds starts them again.

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/scheduler.h"

namespace levels {

class ErrorFlash {
 public:
  static constexpr double kSeconds = 2.0;
  void Show(platform::Component& owner, const platform::ObjectRef& sprite);

 private:
  platform::TimerHandle hide_;
};

}  // namespace levels
