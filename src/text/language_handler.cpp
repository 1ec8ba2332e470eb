#include "text/language_handler.h"

#include <algorithm>

#include "platform/settings/settings_store.h"
#include "platform/world.h"

namespace platform {
std::span<const char* const> EnumNames<text::LanguageHandler::Language>::Get() {
  static constexpr const char* kNames[] = {"Persian", "English", "French", "German", "Spanish"};
  return kNames;
}
}  // namespace platform

namespace text {

KUCHEH_COMPONENT(LanguageHandler);

LanguageHandler* LanguageHandler::_refrence = nullptr;

void LanguageHandler::OnCreated() { _refrence = this; }

void LanguageHandler::OnDestroyed() {
  if (_refrence == this) _refrence = nullptr;
}

void LanguageHandler::OnStarted() { ChangeLangauge(SavedLanguage()); }

LanguageHandler::TranslatedText LanguageHandler::GetTranslatedText(const std::string& textID) const {
  // Only Persian is shaped; a stored value outside the known languages counts as not Persian.
  const bool persian = CurrentLanguage == Language::Persian;
  return TranslatedText{textID, persian, persian};
}

void LanguageHandler::ChangeLangauge(Language l) {
  CurrentLanguage = l;
  SetSavedLanguage(l);
  // A copy, so that listeners may subscribe or leave while they are being told.
  const std::vector<Subscription> listeners = OnChangeLanguage;
  for (const auto& s : listeners) {
    if (IsSubscribed(s.id)) s.listener(l);
  }
}

LanguageHandler::Language LanguageHandler::SavedLanguage() {
  // Without a save (some tools and tests) every start is a first run.
  const platform::SettingsStore* store = world().settings();
  const int32_t stored = store ? store->GetInt(kLanguageKey, kNoStoredLanguage) : kNoStoredLanguage;
  if (stored == kNoStoredLanguage) {
    FirstTimeInitLanguage = true;
    return CurrentLanguage;
  }
  FirstTimeInitLanguage = false;
  return static_cast<Language>(stored);
}

void LanguageHandler::SetSavedLanguage(Language l) {
  if (platform::SettingsStore* store = world().settings()) store->SetInt(kLanguageKey, static_cast<int32_t>(l));
}

void LanguageHandler::Save() { SetSavedLanguage(CurrentLanguage); }

LanguageHandler::ListenerId LanguageHandler::AddOnChangeLanguage(LanguageListener listener) {
  const ListenerId id = nextListenerId_++;
  OnChangeLanguage.push_back(Subscription{id, std::move(listener)});
  return id;
}

void LanguageHandler::RemoveOnChangeLanguage(ListenerId id) {
  std::erase_if(OnChangeLanguage, [id](const Subscription& s) { return s.id == id; });
}

bool LanguageHandler::IsSubscribed(ListenerId id) const {
  return std::any_of(OnChangeLanguage.begin(), OnChangeLanguage.end(),
                     [id](const Subscription& s) { return s.id == id; });
}

}  // namespace text
