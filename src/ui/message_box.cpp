/*
 * Both kinds of show store their callback first and then share Open, which fills the labels and
 * picks the buttons. A click plays the sound, hides the dialog and calls the callback of its own
 * kind.
 */
#include "ui/message_box.h"

#include "platform/log.h"
#include "platform/object.h"
#include "platform/shown.h"
#include "platform/world.h"
#include "ui/main_music.h"

namespace ui {

KUCHEH_COMPONENT(MessageBox);


namespace {

void ClickSound() {
  if (MainMusic* music = MainMusic::Instance()) music->Click();
}

void SetLine(const platform::ComponentRef<platform::Text>& text, const std::string& value) {
  if (platform::Text* widget = text.Get()) widget->SetText(value);
}

}  // namespace

void MessageBox::OnCreated() {
  Claim();
  // Hidden from the first moment, so a show asked for before the first frame is not undone.
  Deactive();
  Probe("messageBox.open", [this] { return platform::Json(IsOpen()); });
}

bool MessageBox::IsOpen() const {
  // Only the object's own switch is read, and a box without a dialog object counts as closed.
  const platform::Object* o = MyObject.Get();
  return o && o->activeSelf();
}

void MessageBox::Open(const std::string& line1, const std::string& line2, bool question) {
  ClickSound();
  if (!MyObject.Get()) platform::Log("MessageBox: no dialog object to show");
  SetShown(MyObject, true);
  // A lone line goes to the centre label, a pair to the upper and lower ones. The unused labels
  // are emptied because they would otherwise keep the previous show's text.
  if (line2.empty()) {
    SetLine(CenterLineText, line1);
    SetLine(UpLineText, "");
    SetLine(DownLineText, "");
  } else {
    SetLine(CenterLineText, "");
    SetLine(UpLineText, line1);
    SetLine(DownLineText, line2);
  }
  SetShown(OkButtonObj, !question);
  SetShown(YesButtonObj, question);
  SetShown(NoButtonObj, question);
}

void MessageBox::ShowMessage(const std::string& line1, const std::string& line2, std::function<void()> onEnd) {
  // Notices and questions have separate slots, so this leaves a stored question callback in place.
  _ShowMessageEnd = std::move(onEnd);
  Open(line1, line2, false);
}

void MessageBox::AskMeessage(const std::string& line1, const std::string& line2,
                             std::function<void(bool)> onResult) {
  _AskMessageEnd = std::move(onResult);
  Open(line1, line2, true);
}

void MessageBox::OnOkClick() {
  ClickSound();
  Deactive();
  // A copy: the callback may show another notice and replace the stored one while it runs.
  if (auto end = _ShowMessageEnd) end();
}

void MessageBox::OnYesClick() {
  ClickSound();
  Deactive();
  // Copied for the same reason as in OnOkClick; an empty callback is skipped.
  if (auto end = _AskMessageEnd) end(true);
}

void MessageBox::OnNoClick() {
  ClickSound();
  Deactive();
  if (auto end = _AskMessageEnd) end(false);
}

// Calls no callback, so hiding the box directly leaves the question or notice unanswered.
void MessageBox::Deactive() { SetShown(MyObject, false); }

}  // namespace ui
