#pragma once

// The splash scene shown before anything else: its animation plays the jingle and, at its end,
// goes on to the next scene (the menu), which then boots the core.

#include <string>

#include "platform/audio/audio_player.h"
#include "platform/component.h"
#include "platform/type_registry.h"

namespace core {

class SplashScene : public platform::Component {
 public:
  platform::ComponentRef<platform::AudioPlayer> MySoundSource;
  std::string NextScene;

  void PlayAudio();
  // Replaces the splash with NextScene at once, without the black page (there is no core yet).
  void OnEnd();

  static void Describe(platform::TypeBuilder<SplashScene>& t) {
    t.Field("MySoundSource", &SplashScene::MySoundSource);
    t.Field("NextScene", &SplashScene::NextScene);
    t.Operation("PlayAudio", &SplashScene::PlayAudio);
    t.Operation("OnEnd", &SplashScene::OnEnd);
  }
};

}  // namespace core
