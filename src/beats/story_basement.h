#pragma once

// The tunnel under the prison, a scene on top of the street: Ekhtiar digs, the ground shakes,
// the way narrows to a crawl, the shaking passes. Four conversations between timed steps (9.5
// seconds of waits in all); then the end event, and the scene ends reporting false: the story
// moves on through that event, not through the zone that opened the scene.

#include <string>

#include "cinema/additive_base.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_player.h"
#include "platform/type_registry.h"
#include "street/controller/story_ambient_sfx.h"

namespace beats {

class Story_Basement : public cinema::AdditiveBase {
 public:
  street::Story_AmbientSfx::OtherType AmbientType = street::Story_AmbientSfx::OtherType::PrisonRoom;
  std::string Con1, Con2, Con3, Con4;
  platform::ComponentRef<platform::AudioPlayer> _goSfx, _backSfx;
  std::string _endEvent;
  platform::ComponentRef<platform::Animator> _ekhtiarAnim, _shakeAnim, _maskAnim;

  void Init() override;

  static void Describe(platform::TypeBuilder<Story_Basement>& t);

 private:
  platform::Routine Play();
};

}  // namespace beats
