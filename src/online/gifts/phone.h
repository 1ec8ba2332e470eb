#pragma once

// The gift phone's keypad: a screen of at most 20 characters, keys for the digits, * and #,
// backspace, reset, dial and close. Holding the screen for 0.75 s shows a paste button, which
// adds the clipboard's digits (Persian and Arabic-Indic ones as Latin), * and #, and nothing
// else; a paste is not held to 20. The code is kept in Latin digits and shown in Persian ones.
// Dialling an empty screen does nothing. The keyboard works it too: digits, * and #,
// Backspace, Return dials, Control+V pastes; Escape closes (through the page's BackPage), the
// gift window first when it is open.

#include <string>

#include "online/gifts/gifts_window.h"
#include "platform/audio/audio_player.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/signal.h"
#include "platform/type_registry.h"
#include "platform/ui/text.h"

namespace online {

class Phone : public platform::Component {
 public:
  static constexpr size_t kScreenLength = 20;
  static constexpr double kPasteHold = 0.75;

  platform::ObjectRef myObject;
  platform::ComponentRef<platform::Text> screenText;
  platform::ComponentRef<platform::AudioPlayer> dialButtonSoundEffect;
  platform::ComponentRef<GiftsWindow> giftsWindow;
  platform::ObjectRef pasteButtonObject;

  float touchTime = 0;
  bool isTouching = false;
  static inline platform::Signal<int, int> OnCollected;

  // Opens the keypad of the gift phone in play.
  static void Activate();
  static void FireEvent(int categoryIndex, int item);

  void ActivatePhone();
  void Hide();
  void KeypadButton_Click(std::string character);
  void BackSpaceButton_Click();
  void ResetButton_Click();
  void DialButton_Click();
  void CloseButton_Click();
  void PasteButton_Click();
  void ScreenText_Touched();
  void ScreenText_Detouched();

  const std::string& screen() const;

  void OnStarted() override;
  void OnFrame() override;

  static void Describe(platform::TypeBuilder<Phone>& t) {
    t.Field("myObject", &Phone::myObject);
    t.Field("screenText", &Phone::screenText);
    t.Field("dialButtonSoundEffect", &Phone::dialButtonSoundEffect);
    t.Field("giftsWindow", &Phone::giftsWindow);
    t.Field("pasteButtonObject", &Phone::pasteButtonObject);
    t.Operation("KeypadButton_Click", &Phone::KeypadButton_Click);
    t.Operation("BackSpaceButton_Click", &Phone::BackSpaceButton_Click);
    t.Operation("ResetButton_Click", &Phone::ResetButton_Click);
    t.Operation("DialButton_Click", &Phone::DialButton_Click);
    t.Operation("CloseButton_Click", &Phone::CloseButton_Click);
    t.Operation("PasteButton_Click", &Phone::PasteButton_Click);
    t.Operation("ScreenText_Touched", &Phone::ScreenText_Touched);
    t.Operation("ScreenText_Detouched", &Phone::ScreenText_Detouched);
  }

 private:
  void PlayKey(float pitch);
  void SetScreen(std::string text);
  std::string screen_;
};

}  // namespace online
