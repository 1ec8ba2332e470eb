#pragma once

// The menu scene's controller until the full menu arrives: a title, a Play button that tells the
// player the story is on its way, and a question the player can answer, so the message box can
// be tried in the window. All texts are authored in the scene, ready for display.

#include <string>

#include "core/scene_controller.h"
#include "platform/ui/text.h"

namespace ui {

class MenuPreview : public core::SceneController {
 public:
  std::string ComingSoonLine1;
  std::string ComingSoonLine2;
  std::string QuestionLine1;
  std::string QuestionLine2;
  std::string YesReply;
  std::string NoReply;
  platform::ComponentRef<platform::Text> ReplyText;

  void OnPlayClick();
  void OnAskClick();

  static void Describe(platform::TypeBuilder<MenuPreview>& t) {
    DescribeBase(t);
    t.Field("ComingSoonLine1", &MenuPreview::ComingSoonLine1);
    t.Field("ComingSoonLine2", &MenuPreview::ComingSoonLine2);
    t.Field("QuestionLine1", &MenuPreview::QuestionLine1);
    t.Field("QuestionLine2", &MenuPreview::QuestionLine2);
    t.Field("YesReply", &MenuPreview::YesReply);
    t.Field("NoReply", &MenuPreview::NoReply);
    t.Field("ReplyText", &MenuPreview::ReplyText);
    t.Operation("OnPlayClick", &MenuPreview::OnPlayClick);
    t.Operation("OnAskClick", &MenuPreview::OnAskClick);
  }
};

}  // namespace ui
