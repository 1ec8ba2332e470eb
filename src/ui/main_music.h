#pragma once

// The menu music and the interface click. The music is silent and stopped until the core or the
// menu appears; from then on scene changes fade it in on the menu (and the connection page
// before it) and out everywhere else. A
// fade goes in a straight line from the volume it starts at to its target over FadeTime seconds
// of game time, and the target keeps being applied after the fade until the next one begins.
// The scene flow tells the music which scene has started (Scenes::OnSceneStarted).

#include "core/scene_enum.h"
#include "platform/audio/audio_player.h"
#include "platform/component.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"

namespace ui {

class MainMusic : public platform::Component, public platform::Singleton<MainMusic> {
 public:
  platform::ComponentRef<platform::AudioPlayer> MySoundSource;
  platform::ComponentRef<platform::AudioPlayer> ClickSoundSource;
  float MaxVolume = 1;
  float FadeTime = 1;
  bool isLerping = false;
  float target = 0;
  float startValue = 0;
  float t = 0;
  float f = 0;
  float d = 0;

  void Click();
  void Play();
  void Stop();
  bool IsPlaying() const;
  void Mute();
  void UnMute();

  void OnCreated() override;
  void OnFrame() override;

  static void Describe(platform::TypeBuilder<MainMusic>& t) {
    t.Field("MySoundSource", &MainMusic::MySoundSource);
    t.Field("ClickSoundSource", &MainMusic::ClickSoundSource);
    t.Field("MaxVolume", &MainMusic::MaxVolume);
    t.Field("FadeTime", &MainMusic::FadeTime);
    t.Operation("Click", &MainMusic::Click);
    t.Operation("Play", &MainMusic::Play);
    t.Operation("Stop", &MainMusic::Stop);
    t.Operation("Mute", &MainMusic::Mute);
    t.Operation("UnMute", &MainMusic::UnMute);
  }

 private:
  void StartFade(float to);
  void OnSceneStarted(core::SceneEnum scene);
};

}  // namespace ui
