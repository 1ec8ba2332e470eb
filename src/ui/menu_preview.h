#pragma once

// The menu scene's controller until the full menu arrives: a title, a Play button that tells the
// player the story is on its way, a music switch, and a question the player can answer, so the
// message box can be tried in the window. The Play button and the music switch call the core's
// message box and main manager straight from scene data; the controller only shows the saved
// music setting on the switch when the menu starts, and puts the answer to its question on
// screen. All texts are authored in the scene, ready for display.

#include <string>

#include "core/scene_controller.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace ui {

class MenuPreview : public core::SceneController {
 public:
  std::string QuestionLine1;
  std::string QuestionLine2;
  std::string YesReply;
  std::string NoReply;
  platform::ComponentRef<platform::Text> ReplyText;
  platform::ComponentRef<platform::Toggle> MusicSwitch;

  void Start() override;
  void OnAskClick();

  static void Describe(platform::TypeBuilder<MenuPreview>& t) {
    DescribeBase(t);
    t.Field("QuestionLine1", &MenuPreview::QuestionLine1);
    t.Field("QuestionLine2", &MenuPreview::QuestionLine2);
    t.Field("YesReply", &MenuPreview::YesReply);
    t.Field("NoReply", &MenuPreview::NoReply);
    t.Field("ReplyText", &MenuPreview::ReplyText);
    t.Field("MusicSwitch", &MenuPreview::MusicSwitch);
    t.Operation("OnAskClick", &MenuPreview::OnAskClick);
  }
};

}  // namespace ui
