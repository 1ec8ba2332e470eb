#pragma once

// The round's countdown, counted in physics steps. It stands still while the level's tutorial
// runs; at zero it shows the game-over panel once. The display ("01:40") is rewritten on every
// 50th step only (once a second), which is all a countdown of whole seconds needs.

#include <cstdint>
#include <string>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"
#include "platform/ui/text.h"

namespace levels {

class Timer : public platform::Component {
 public:
  float timeRemaining = 100;
  platform::ComponentRef<platform::Text> timerText;
  platform::ObjectRef gameOverPanel;
  int32_t number = 0;

  // "mm:ss" of whole minutes and seconds, never below 00:00.
  static std::string Format(float seconds);

  void OnCreated() override;
  void OnDestroyed() override;
  void OnStarted() override;
  void OnPhysicsStep() override;

  static void Describe(platform::TypeBuilder<Timer>& t) {
    t.Field("timeRemaining", &Timer::timeRemaining);
    t.Field("timerText", &Timer::timerText);
    t.Field("gameOverPanel", &Timer::gameOverPanel);
  }

 private:
  void Show();
};

}  // namespace levels
