#include "text/language_handler.h"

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


void LanguageHandler::OnCreated() { Claim(); }

void LanguageHandler::OnStarted() { ChangeLangauge(SavedLanguage()); }

LanguageHandler::TranslatedText LanguageHandler::GetTranslatedText(const std::string& textID) const {
  // Only Persian is shaped; a stored value outside the known languages counts as not Persian.
  const bool persian = CurrentLanguage == Language::Persian;
  return TranslatedText{textID, persian, persian};
}

void LanguageHandler::ChangeLangauge(Language l) {
  CurrentLanguage = l;
  SetSavedLanguage(l);
  OnChangeLanguage.Raise(l);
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

}  // namespace text
