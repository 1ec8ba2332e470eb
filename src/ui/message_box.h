#pragma once

// The game's one modal dialog: one or two lines and either OK (a notice) or Yes and No (a
// question). Texts arrive ready for display. The dialog is hidden before the answer's callback
// runs, so a callback may open it again. There is no queue: a new show replaces the texts, the
// buttons and the callback of its kind, and the earlier caller of that kind is never answered.
// Callbacks are kept after they have run; only the next show of the same kind replaces them.

#include <functional>
#include <string>

#include "platform/component.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"
#include "platform/ui/text.h"

namespace ui {

// The two lines of a notice shown straight from scene data (a button's action).
struct MessageLines {
  std::string line1;
  std::string line2;
  static void Describe(platform::FieldList<MessageLines>& f) {
    f.Field("line1", &MessageLines::line1);
    f.Field("line2", &MessageLines::line2);
  }
};

class MessageBox : public platform::Component, public platform::Singleton<MessageBox> {
 public:
  platform::ObjectRef MyObject;
  platform::ComponentRef<platform::Text> UpLineText;
  platform::ComponentRef<platform::Text> CenterLineText;
  platform::ComponentRef<platform::Text> DownLineText;
  platform::ObjectRef OkButtonObj;
  platform::ObjectRef YesButtonObj;
  platform::ObjectRef NoButtonObj;

  void ShowMessage(const std::string& line1, const std::string& line2, std::function<void()> onEnd);
  void AskMeessage(const std::string& line1, const std::string& line2, std::function<void(bool)> onResult);
  void OnOkClick();
  void OnYesClick();
  void OnNoClick();
  void Deactive();

  bool IsOpen() const;

  void OnCreated() override;

  static void Describe(platform::TypeBuilder<MessageBox>& t) {
    t.Field("MyObject", &MessageBox::MyObject);
    t.Field("UpLineText", &MessageBox::UpLineText);
    t.Field("CenterLineText", &MessageBox::CenterLineText);
    t.Field("DownLineText", &MessageBox::DownLineText);
    t.Field("OkButtonObj", &MessageBox::OkButtonObj);
    t.Field("YesButtonObj", &MessageBox::YesButtonObj);
    t.Field("NoButtonObj", &MessageBox::NoButtonObj);
    t.Operation("ShowMessage", &MessageBox::ShowNotice);
    t.Operation("OnOkClick", &MessageBox::OnOkClick);
    t.Operation("OnYesClick", &MessageBox::OnYesClick);
    t.Operation("OnNoClick", &MessageBox::OnNoClick);
    t.Operation("Deactive", &MessageBox::Deactive);
  }

 private:
  void Open(const std::string& line1, const std::string& line2, bool question);
  void ShowNotice(const MessageLines& lines) { ShowMessage(lines.line1, lines.line2, nullptr); }

  std::function<void()> _ShowMessageEnd;
  std::function<void(bool)> _AskMessageEnd;
};

}  // namespace ui
