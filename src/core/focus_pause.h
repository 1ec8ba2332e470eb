#pragma once

// The game stops while the player is away from it: when the window loses the focus or is
// minimised, game time is held and every sound that plays is paused; when the focus comes back
// the hold goes and those sounds go on. Holds compose, so a pause page or a game-over panel that
// was open stays as it was. Lives in the core scene, so it covers every scene.

#include <vector>

#include "platform/audio/audio_player.h"
#include "platform/clock.h"
#include "platform/component.h"
#include "platform/type_registry.h"

namespace core {

class FocusPause : public platform::Component {
 public:
  void OnFocusChanged(bool focused) override;

  bool paused() const { return _away.held(); }

  void OnCreated() override;
  void OnDestroyed() override;

  static void Describe(platform::TypeBuilder<FocusPause>&) {}

 private:
  platform::TimeHold _away;
  std::vector<platform::ComponentRef<platform::AudioPlayer>> _silenced;
};

}  // namespace core
