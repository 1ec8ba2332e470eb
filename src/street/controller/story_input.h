#pragma once

// The on-screen left and right controls of the story street (the arrow keys and A/D do the same), and
// the broken time machine's button (T on a keyboard): Reza's father's old watch, which plays one
// of its conversations at random. The controls act only while they are shown and the story is
// not frozen.

#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/audio/audio_player.h"
#include "platform/component.h"
#include "platform/type_registry.h"

namespace street {

class Story_Input : public platform::Component {
 public:
  platform::ComponentRef<platform::Animator> ControlsAnimator;  // bool "Hide"
  bool IsHide = false;
  std::vector<std::string> TimeTravelBrokeCons;  // conversation assets
  platform::ComponentRef<platform::AudioPlayer> _buttonSfx;

  void Hide();
  void Show();
  void OnClickLeft_Down();
  void OnClickLeft_Up();
  void OnClickRight_Down();
  void OnClickRight_Up();
  void OnTimeTravelBrokeClick();

  void OnFrame() override;

  static void Describe(platform::TypeBuilder<Story_Input>& t) {
    t.Field("ControlsAnimator", &Story_Input::ControlsAnimator);
    t.Field("IsHide", &Story_Input::IsHide);
    t.AssetField("TimeTravelBrokeCons", &Story_Input::TimeTravelBrokeCons, {".json"});
    t.Field("_buttonSfx", &Story_Input::_buttonSfx);
    t.Operation("Hide", &Story_Input::Hide);
    t.Operation("Show", &Story_Input::Show);
    t.Operation("OnClickLeft_Down", &Story_Input::OnClickLeft_Down);
    t.Operation("OnClickLeft_Up", &Story_Input::OnClickLeft_Up);
    t.Operation("OnClickRight_Down", &Story_Input::OnClickRight_Down);
    t.Operation("OnClickRight_Up", &Story_Input::OnClickRight_Up);
    t.Operation("OnTimeTravelBrokeClick", &Story_Input::OnTimeTravelBrokeClick);
  }

 private:
  bool CanControl() const;
};

}  // namespace street
