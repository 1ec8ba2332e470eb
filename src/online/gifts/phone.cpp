/*
 * Collects a code in screen_ from button clicks, the keyboard and the clipboard, and hands it to
 * the gift window when dialled. The text changes through SetScreen, which also redraws the label,
 * and the key and paste filters let in nothing but Latin digits, * and #, so one byte is one
 * character. OnFrame times the hold that reveals the paste button, then turns keyboard presses
 * into the same click methods the buttons use.
 */
#include "online/gifts/phone.h"

#include "online/gifts/fetch_gifts.h"
#include "platform/desktop/clipboard.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/shown.h"
#include "platform/utf8.h"
#include "platform/world.h"
#include "text/persian_digits.h"
#include "ui/message_box.h"

namespace online {

KUCHEH_COMPONENT(Phone);

namespace {

bool IsKeypadCharacter(char c) { return (c >= '0' && c <= '9') || c == '*' || c == '#'; }

// What a pasted text gives the keypad: its digits (Latin, Persian or Arabic-Indic, as Latin), *
// and #, in their order.
std::string Dialable(const std::string& text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    const char32_t c = platform::NextCodePoint(text, i);
    // The range is tested before narrowing to char: U+0130 would otherwise be cut to 0x30 and pass
    // as "0".
    if (c < 0x80 && IsKeypadCharacter(static_cast<char>(c))) out += static_cast<char>(c);
    // Persian digits run in order from U+06F0, so U+06F7 gives 7 and becomes '7'. The next line
    // does the same for Arabic-Indic digits from U+0660.
    if (c >= 0x06F0 && c <= 0x06F9) out += static_cast<char>('0' + (c - 0x06F0));
    if (c >= 0x0660 && c <= 0x0669) out += static_cast<char>('0' + (c - 0x0660));
  }
  return out;
}

}  // namespace

void Phone::Activate() {
  if (FetchGifts* gifts = FetchGifts::Instance()) {
    gifts->Activate();
  } else {
    platform::Log("Phone: no gift phone in this scene");
  }
}

void Phone::FireEvent(int categoryIndex, int item) { OnCollected.Raise(categoryIndex, item); }

void Phone::OnStarted() {
  SetScreen("");
  SetShown(pasteButtonObject, false);
}

void Phone::Hide() { SetShown(myObject, false); }

// The gift window is closed first; while it is open, OnFrame ignores the keyboard and
// CloseButton_Click does nothing.
void Phone::ActivatePhone() {
  if (GiftsWindow* window = giftsWindow.Get()) window->Deactivate();
  SetShown(myObject, true);
}

const std::string& Phone::screen() const { return screen_; }

// screen_ keeps the Latin text that is dialled; the label alone gets Persian digits. Without a
// label the code is still kept.
void Phone::SetScreen(std::string text) {
  screen_ = std::move(text);
  if (platform::Text* label = screenText.Get()) label->SetText(text::InPersianDigits(screen_));
}

void Phone::PlayKey(float pitch) {
  if (platform::AudioPlayer* sound = dialButtonSoundEffect.Get()) {
    sound->pitch = pitch;
    sound->Play();
  }
}

void Phone::KeypadButton_Click(std::string character) {
  if (character.size() != 1 || !IsKeypadCharacter(character[0])) {
    platform::Log("Phone: \"" + character + "\" is not a key of the keypad");
    return;
  }
  // Tests with >= because a paste can leave more than 20 characters; keys are then refused until
  // the text is back under the limit.
  if (screen_.size() >= kScreenLength) {
    platform::Log("Phone: screen is full");
    return;
  }
  SetScreen(screen_ + character);
  const char c = character[0];
  // The pitch rises with the digit: 0 plays at 0.85, 4 at 0.85 + 0.06 = 0.91 and 9 at 0.985. * and
  // # play at 0.85, like 0.
  PlayKey(c >= '0' && c <= '9' ? 0.85f + 0.015f * static_cast<float>(c - '0') : 0.85f);
}

void Phone::BackSpaceButton_Click() {
  if (screen_.empty()) return;
  SetScreen(screen_.substr(0, screen_.size() - 1));
  // Repeats the pitch of the last key played; reset does the same.
  PlayKey(dialButtonSoundEffect ? dialButtonSoundEffect->pitch : 1);
}

void Phone::ResetButton_Click() {
  SetScreen("");
  PlayKey(dialButtonSoundEffect ? dialButtonSoundEffect->pitch : 1);
}

void Phone::DialButton_Click() {
  // An empty screen has nothing to ask for.
  if (screen_.empty()) return;
  if (GiftsWindow* window = giftsWindow.Get()) window->Activate(screen_);
}

void Phone::CloseButton_Click() {
  const GiftsWindow* window = giftsWindow.Get();
  // An open gift window keeps the keypad from closing beneath it.
  if (window && window->isOpen()) return;
  Hide();
}

void Phone::PasteButton_Click() {
  SetShown(pasteButtonObject, false);
  SetScreen(screen_ + Dialable(platform::Clipboard::GetText()));
}

void Phone::ScreenText_Touched() {
  isTouching = true;
  touchTime = 0;
}

void Phone::ScreenText_Detouched() { isTouching = false; }

void Phone::OnFrame() {
  if (isTouching) {
    touchTime += static_cast<float>(world().clock().unscaledFrameTime());
    if (touchTime >= kPasteHold) {
      // Ends the hold, so the button is shown once per touch and the time stops adding up.
      isTouching = false;
      SetShown(pasteButtonObject, true);
    }
  }
  // The keyboard types on the keypad while it is the page in front.
  const platform::Object* root = myObject.Get();
  const GiftsWindow* window = giftsWindow.Get();
  const ui::MessageBox* box = ui::MessageBox::Instance();
  // Placed after the hold timing, so the checks stop the keyboard and not the touch.
  if (!root || !root->activeInHierarchy() || (window && window->isOpen()) || (box && box->IsOpen())) return;
  const platform::Input& input = world().input();
  const bool control = input.IsKeyHeld("LeftControl") || input.IsKeyHeld("RightControl");
  if (control && input.WasKeyPressed("V")) {
    PasteButton_Click();
    return;
  }
  // Keys pressed in one frame are taken in this string's order, not the order typed: 3 and 1
  // together give "13".
  for (char c : std::string("0123456789*#")) {
    if (input.WasKeyPressed(std::string(1, c))) KeypadButton_Click(std::string(1, c));
  }
  if (input.WasKeyPressed("Backspace")) BackSpaceButton_Click();
  // Handled last, so a digit or Backspace from the same frame is already in the code that is
  // dialled.
  if (input.WasKeyPressed("Return")) DialButton_Click();
}

}  // namespace online
