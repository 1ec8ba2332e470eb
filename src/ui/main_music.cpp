/*
 * Turns scene starts and direct calls into fades on one audio player. Play and Stop only set up a
 * fade through StartFade; OnFrame then moves the volume and, once a fade to 0 has ended, stops the
 * player. Muting is a separate flag, so it neither interrupts a fade nor changes its volume.
 */
#include "ui/main_music.h"

#include <algorithm>

#include "core/scenes.h"
#include "platform/log.h"
#include "platform/world.h"

namespace ui {

KUCHEH_COMPONENT(MainMusic);


void MainMusic::OnCreated() {
  Claim();
  core::Scenes::OnSceneStarted.Connect(*this, &MainMusic::OnSceneStarted);
  if (platform::AudioPlayer* music = MySoundSource.Get()) {
    // Silence is the starting point of the first fade, since StartFade reads the current volume.
    music->volume = 0;
    music->Stop();
  }
  Probe("music.playing", [this] { return platform::Json(IsPlaying()); });
  Probe("music.volume", [this] {
    const platform::AudioPlayer* music = MySoundSource.Get();
    return platform::Json(music ? static_cast<double>(music->volume) : 0.0);
  });
}

void MainMusic::OnSceneStarted(core::SceneEnum scene) {
  // Only the registered music answers, and scenes beyond the list leave it alone.
  const auto index = static_cast<int32_t>(scene);
  if (_refrence != this || index < 0 || index >= core::kSceneCount) return;
  if (scene == core::SceneEnum::Core || scene == core::SceneEnum::Menu || scene == core::SceneEnum::ConnectionServer) {
    Play();
  } else {
    Stop();
  }
}

void MainMusic::Click() {
  platform::AudioPlayer* click = ClickSoundSource.Get();
  if (!click) {
    platform::Log("MainMusic: no click player");
    return;
  }
  // Over whatever click is still sounding: quick taps each get theirs.
  click->PlayOneShot(click->clip);
}

void MainMusic::StartFade(float to) {
  // Starting from the current volume avoids a jump when a fade is cut short. Stopping at volume
  // 0.4 with a FadeTime of 1 gives 0.4 + 0.25 * (0 - 0.4) = 0.3 after a quarter of a second.
  startValue = MySoundSource.Get() ? MySoundSource.Get()->volume : 0;
  t = 0;
  target = to;
  d = FadeTime;
  isLerping = true;
}

void MainMusic::Play() {
  platform::AudioPlayer* music = MySoundSource.Get();
  if (!music) {
    platform::Log("MainMusic: no music player");
    return;
  }
  // Music still fading out is not started again; it keeps its place and its mute flag, and only
  // the fade turns round.
  if (!music->isPlaying()) {
    music->mute = false;
    music->Play();
  }
  StartFade(MaxVolume);
}

void MainMusic::Stop() {
  platform::AudioPlayer* music = MySoundSource.Get();
  if (!music || !music->isPlaying()) return;
  StartFade(0);
}

bool MainMusic::IsPlaying() const {
  const platform::AudioPlayer* music = MySoundSource.Get();
  return music && music->isPlaying();
}

void MainMusic::Mute() {
  if (platform::AudioPlayer* music = MySoundSource.Get()) music->mute = true;
}

void MainMusic::UnMute() {
  if (platform::AudioPlayer* music = MySoundSource.Get()) music->mute = false;
}

void MainMusic::OnFrame() {
  if (!isLerping) return;
  platform::AudioPlayer* music = MySoundSource.Get();
  if (!music) return;
  t += static_cast<float>(world().clock().frameTime());
  // A fade of no length (or a frame of no time with it) ends at once instead of dividing 0 by 0.
  f = d > 0 ? t / d : 1;
  if (f < 1) {
    music->volume = startValue + std::clamp(f, 0.0f, 1.0f) * (target - startValue);
    return;
  }
  // isLerping stays true, so this runs every frame after the fade and overrides a volume set from
  // elsewhere.
  music->volume = target;
  if (target == 0 && music->isPlaying()) music->Stop();
}

}  // namespace ui
