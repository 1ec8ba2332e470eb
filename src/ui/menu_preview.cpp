#include "ui/menu_preview.h"

#include "platform/log.h"
#include "platform/world.h"
#include "ui/message_box.h"

namespace ui {

KUCHEH_COMPONENT(MenuPreview);

void MenuPreview::OnPlayClick() {
  if (MessageBox* box = MessageBox::Instance()) {
    box->ShowMessage(ComingSoonLine1, ComingSoonLine2, nullptr);
  } else {
    platform::Log("MenuPreview: no message box");
  }
}

void MenuPreview::OnAskClick() {
  MessageBox* box = MessageBox::Instance();
  if (!box) {
    platform::Log("MenuPreview: no message box");
    return;
  }
  // The component ref finds the label again when the answer comes, even after a scene change.
  auto reply = ReplyText;
  const std::string yes = YesReply, no = NoReply;
  box->AskMeessage(QuestionLine1, QuestionLine2, [reply, yes, no](bool answer) {
    if (platform::Text* text = reply.Get()) text->SetText(answer ? yes : no);
  });
}

}  // namespace ui
