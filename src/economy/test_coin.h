#pragma once

// A development aid, active only in development builds: M flies 25 coins from the middle of the
// screen to the coin board and grants 25 coins when the first arrives; Z and X show and hide the
// coin boards.

#include "platform/component.h"
#include "platform/type_registry.h"

namespace economy {

class TestCoin : public platform::Component {
 public:
  void OnFrame() override;
  static void Describe(platform::TypeBuilder<TestCoin>&) {}
};

}  // namespace economy
