/*
 * Keeps the options page in step with the stored settings: opening it reads them into the
 * controls, and each change is written straight back. Active is the entry point and fills the
 * page, using ShowReading for the reading rows. The handlers for speed, auto-advance and size
 * store the next choice and call ShowReading again, so what is shown is what was stored. OnFrame
 * turns keys into MoveHighlight and PressRow, which work the same controls a tap does. The
 * highlighted row is the only state the page itself changes, and Active resets it.
 */
#include "menu/menu_options.h"

#include "conversation/reading_settings.h"
#include "core/main_manager.h"
#include "menu/menu.h"
#include "online/server_system.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/speech/speech_synth.h"
#include "platform/ui/button.h"
#include "platform/world.h"
#include "text/persian_lang.h"
#include "ui/back_page.h"

namespace menu {

KUCHEH_COMPONENT(Menu_Options);

std::string Menu_Options::VersionLine(const std::string& version, const std::string& titleId,
                                      const std::string& playerId) {
  // Offline needs both identifiers empty. With only the player id missing, version "1.2" and title
  // "AB" still give "Version: 1.2 - ABKV3".
  if (titleId.empty() && playerId.empty()) return "Version: " + version + " - offline";
  return "Version: " + version + " - " + titleId + "KV3" + playerId;
}

namespace {

using conversation::ReadingSettings;
using conversation::TextSize;
using conversation::TextSpeed;

std::string ShapedOption(const std::string& plain) {
  // Without a PersianLang instance the text is shown as it stands, so the row never stays blank
  // for want of it.
  if (text::PersianLang* persian = text::PersianLang::Instance()) return persian->GetText(plain);
  return plain;
}

std::string SpeedChoiceText(TextSpeed speed) {
  switch (speed) {
    case TextSpeed::Normal: return "معمولی";
    case TextSpeed::Slower: return "آهسته‌تر";
    case TextSpeed::Faster: return "تندتر";
    case TextSpeed::Instant: return "یک‌باره";
  }
  // Reached only by a value outside the four choices, which then reads as normal speed.
  return "معمولی";
}

std::string AutoChoiceText(float seconds) {
  if (seconds <= 0) return "خاموش";
  static const char* const digits[] = {"۰", "۱", "۲", "۳", "۴", "۵", "۶", "۷", "۸", "۹"};
  std::string n;
  // Adding 0.5 before the cast rounds to the nearest second: 2.5 becomes 3 and shows "۳ ثانیه".
  // Zero and negative values have left above, so there is no minus sign and each character indexes
  // a digit from 0 to 9.
  for (char c : std::to_string(static_cast<int>(seconds + 0.5f))) n += digits[c - '0'];
  return n + " ثانیه";
}

std::string SizeChoiceText(TextSize size) { return size == TextSize::Large ? "درشت" : "معمولی"; }

}  // namespace

void Menu_Options::ShowReading() {
  const ReadingSettings reading = ReadingSettings::Load();
  if (platform::Text* t = _speedValue.Get()) t->SetText(ShapedOption(SpeedChoiceText(reading.speed)));
  if (platform::Text* t = _autoValue.Get()) t->SetText(ShapedOption(AutoChoiceText(reading.autoAdvance)));
  if (platform::Text* t = _sizeValue.Get()) t->SetText(ShapedOption(SizeChoiceText(reading.size)));
  const bool canSpeak = platform::SpeechSynth::Available();
  if (platform::Toggle* aloud = _readAloudToggle.Get()) {
    aloud->object().SetActive(canSpeak);
    // Set without notifying, so that drawing the page does not store anything. Where nothing can
    // speak the switch is hidden and off, whatever the stored choice is.
    aloud->SetIsOnWithoutNotify(canSpeak && reading.readAloud);
  }
  if (platform::Object* note = _readAloudUnavailable.Get()) note->SetActive(!canSpeak);
}

void Menu_Options::OnTextSpeedClick() {
  ReadingSettings::SetSpeed(conversation::NextSpeed(ReadingSettings::Load().speed));
  ShowReading();
}

void Menu_Options::OnAutoAdvanceClick() {
  ReadingSettings::SetAutoAdvance(conversation::NextAutoAdvance(ReadingSettings::Load().autoAdvance));
  ShowReading();
}

void Menu_Options::OnTextSizeClick() {
  ReadingSettings::SetSize(conversation::NextSize(ReadingSettings::Load().size));
  ShowReading();
}

void Menu_Options::OnReadAloudToggleClick() {
  platform::Toggle* aloud = _readAloudToggle.Get();
  // Without speech ShowReading has forced the switch off; storing that state would overwrite the
  // player's kept choice.
  if (!aloud || !platform::SpeechSynth::Available()) return;
  ReadingSettings::SetReadAloud(aloud->isOn);
}

void Menu_Options::MoveHighlight(int row) {
  const int count = static_cast<int>(_rows.size());
  if (count == 0) return;
  // Wraps at both ends. The remainder of a negative number is negative in C++, hence the added
  // count: with 5 rows, -1 gives -1, then 4, the last row, and 5 gives 0.
  highlighted_ = ((row % count) + count) % count;
  platform::UiRect* mark = _highlight.Get();
  const platform::Object* target = _rows[static_cast<size_t>(highlighted_)].Get();
  // The row is already chosen by now, so Return works it even when there is no mark to draw.
  if (!mark || !target) return;
  if (const auto* rect = target->GetComponent<platform::UiRect>()) {
    mark->anchoredPosition = rect->anchoredPosition;
    mark->object().SetActive(true);
  }
}

void Menu_Options::PressRow(int row) {
  if (row < 0 || static_cast<size_t>(row) >= _rows.size()) return;
  platform::Object* target = _rows[static_cast<size_t>(row)].Get();
  if (!target) return;
  // The row's own control, as a tap would work it: its switch, else its button.
  if (auto* toggle = target->GetComponentInChildren<platform::Toggle>()) {
    // Unlike the silent form used to fill the page, this is meant to act as a tap would. A switch
    // that is not interactable still ends the search, so no button in the row is pressed in its
    // place.
    if (toggle->interactable) toggle->SetIsOn(!toggle->isOn);
    return;
  }
  if (auto* button = target->GetComponent<platform::Button>()) {
    button->OnPointerClicked();
    return;
  }
  if (auto* button = target->GetComponentInChildren<platform::Button>()) button->OnPointerClicked();
}

void Menu_Options::OnFrame() {
  const platform::Object* root = _obj.Get();
  if (!root || !root->activeInHierarchy()) return;
  // Only while this page is the one on top (not under the credits or a message).
  const ui::BackPage* mine = root->GetComponent<ui::BackPage>();
  // A root without a BackPage skips this test and takes the keys whenever it is active.
  if (mine && ui::BackPage::Top() != mine) return;
  const platform::Input& input = world().input();
  if (input.WasKeyPressed("Down")) MoveHighlight(highlighted_ + 1);
  // From no highlight (-1), Up passes -1 and lands on the last row; subtracting one more would
  // land on the row above it. Down passes 0, the first row.
  if (input.WasKeyPressed("Up")) MoveHighlight(highlighted_ < 0 ? -1 : highlighted_ - 1);
  // Tested after the moves, so an arrow and Return in the same frame work the newly highlighted
  // row.
  if (highlighted_ >= 0 && (input.WasKeyPressed("Return") || input.WasKeyPressed("Space") ||
                            input.WasKeyPressed("Left") || input.WasKeyPressed("Right"))) {
    PressRow(highlighted_);
  }
}

// Everything that does not need the main manager is filled first, so without one the reading rows
// and the version line are still right and only the two sound switches are left alone.
void Menu_Options::Active() {
  if (platform::Object* root = _obj.Get()) root->SetActive(true);
  highlighted_ = -1;
  if (platform::UiRect* mark = _highlight.Get()) mark->object().SetActive(false);
  ShowReading();
  if (platform::Text* version = _versionText.Get()) {
    // The backend's identifiers once it is online; "offline" until then.
    const online::ServerSystem* server = online::ServerSystem::Instance();
    const bool online = server && server->CurrentState == online::ServerSystem::State::Online;
    version->SetText(VersionLine(KUCHEH_VERSION, online ? server->TitleId() : "", online ? server->BackendPlayerID : ""));
  }
  core::MainManager* manager = core::MainManager::Instance();
  if (!manager) {
    platform::Log("Menu_Options: no main manager; the switches show nothing saved");
    return;
  }
  // Shown without acting: opening the page changes no setting.
  if (platform::Toggle* music = _musicToggle.Get()) music->SetIsOnWithoutNotify(!manager->AudioVolume_Musics_Mute());
  if (platform::Toggle* dialogue = _dialogueToggle.Get()) {
    dialogue->SetIsOnWithoutNotify(!manager->AudioVolume_Dialogues_Mute());
  }
}

void Menu_Options::Deactive() {
  if (platform::Object* root = _obj.Get()) root->SetActive(false);
}

void Menu_Options::OnMusicToggleClick() {
  core::MainManager* manager = core::MainManager::Instance();
  platform::Toggle* music = _musicToggle.Get();
  if (!manager || !music) return;
  // Relies on the switch having flipped before this runs. The flag is stored before the mixer is
  // refreshed, so the refresh can work from the new value.
  manager->SetAudioVolume_Musics_Mute(!music->isOn);
  manager->RefreshAudioMixer();
}

void Menu_Options::OnDialoguesToggleClick() {
  core::MainManager* manager = core::MainManager::Instance();
  platform::Toggle* dialogue = _dialogueToggle.Get();
  if (!manager || !dialogue) return;
  manager->SetAudioVolume_Dialogues_Mute(!dialogue->isOn);
  manager->RefreshAudioMixer();
}

void Menu_Options::OnCreditsClick() {
  if (Menu* menu = Menu::Instance()) menu->ShowCredits();
}

}  // namespace menu
