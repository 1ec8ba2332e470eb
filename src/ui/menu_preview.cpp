#include "ui/menu_preview.h"

#include "core/main_manager.h"
#include "platform/log.h"
#include "platform/world.h"
#include "ui/message_box.h"

namespace ui {

KUCHEH_COMPONENT(MenuPreview);

void MenuPreview::Start() {
  if (!RunBaseStart()) return;
  // On means the music plays; the switch shows the save without acting on it.
  core::MainManager* manager = core::MainManager::Instance();
  platform::Toggle* music = MusicSwitch.Get();
  if (manager && music) music->SetIsOnWithoutNotify(!manager->AudioVolume_Musics_Mute());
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
