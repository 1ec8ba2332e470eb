#pragma once

// The selected language of the game. Dialogue texts are written in Persian and their text is
// their own identifier, so nothing is translated here: the handler remembers the choice across
// runs, tells listeners when it changes, and says for each text whether it must be laid out
// right-aligned and passed through the Persian shaper.

#include <cstdint>
#include <span>
#include <string>

#include "platform/component.h"
#include "platform/field_codec.h"
#include "platform/signal.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"

namespace text {

class LanguageHandler : public platform::Component, public platform::Singleton<LanguageHandler> {
 public:
  enum class Language : int32_t { Persian = 0, English = 1, French = 2, German = 3, Spanish = 4 };

  struct TranslatedText {
    std::string Text;
    bool IsAlignRight = false;
    bool RTLRequired = false;  // pass Text through PersianLang::GetText before showing it
  };

  // The settings key of the choice; the spelling is what existing saves hold.
  static constexpr const char* kLanguageKey = "Languege";
  // What the key reads as when nothing is stored.
  static constexpr int32_t kNoStoredLanguage = -1;


  // Authored default; the stored choice replaces it when the component starts.
  Language CurrentLanguage = Language::Persian;
  // True when no language had been stored before this start.
  bool FirstTimeInitLanguage = false;
  // Raised with the new language after every change (and its save).
  platform::Signal<Language> OnChangeLanguage;

  TranslatedText GetTranslatedText(const std::string& textID) const;
  void ChangeLangauge(Language l);

  // Reading a missing value sets FirstTimeInitLanguage and gives CurrentLanguage.
  Language SavedLanguage();
  void SetSavedLanguage(Language l);
  void Save();

  void OnCreated() override;
  void OnStarted() override;

  static void Describe(platform::TypeBuilder<LanguageHandler>& t);
};

}  // namespace text

namespace platform {
template <>
struct EnumNames<text::LanguageHandler::Language> {
  static std::span<const char* const> Get();
};
}  // namespace platform

// After the names of the languages, so that scene files may write them by name.
inline void text::LanguageHandler::Describe(platform::TypeBuilder<LanguageHandler>& t) {
  t.Field("CurrentLanguage", &LanguageHandler::CurrentLanguage);
  t.Operation("ChangeLangauge", &LanguageHandler::ChangeLangauge);
  t.Operation("Save", &LanguageHandler::Save);
}
