#include "core/focus_pause.h"

#include "platform/world.h"

namespace core {

KUCHEH_COMPONENT(FocusPause);

void FocusPause::OnCreated() {
  world().states().Register("window.away", [this] { return platform::Json(paused()); }, this);
}

void FocusPause::OnDestroyed() { world().states().Unregister("window.away", this); }

void FocusPause::OnFocusChanged(bool focused) {
  if (!focused) {
    if (paused()) return;
    _away = HoldTime("window in the background");
    // Sound follows real time, so it is stopped by hand: only what plays now, to go on later.
    for (platform::AudioPlayer* player : world().FindComponents<platform::AudioPlayer>()) {
      if (!player->isPlaying()) continue;
      player->Pause();
      _silenced.emplace_back(player);
    }
    return;
  }
  _away.Release();
  for (const auto& ref : _silenced) {
    if (platform::AudioPlayer* player = ref.Get(); player && player->isPaused()) player->UnPause();
  }
  _silenced.clear();
}

}  // namespace core
