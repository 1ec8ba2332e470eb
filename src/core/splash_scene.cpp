/*
 * Gives the splash animation its two calls. PlayAudio only logs when no player is set, so a silent
 * splash can still go on through OnEnd.
 */
#include "core/splash_scene.h"

#include "core/scenes.h"
#include "platform/log.h"
#include "platform/world.h"

namespace core {

KUCHEH_COMPONENT(SplashScene);

void SplashScene::PlayAudio() {
  if (platform::AudioPlayer* player = MySoundSource.Get()) {
    player->Play();
  } else {
    platform::Log("SplashScene: no jingle player");
  }
}

void SplashScene::OnEnd() { Scenes::LoadScene(NextScene); }

}  // namespace core
