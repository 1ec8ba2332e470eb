#include "text/persian_lang.h"

#include "text/persian_lines.h"

namespace text {

KUCHEH_COMPONENT(PersianLang);

PersianLang* PersianLang::_refrence = nullptr;

void PersianLang::OnCreated() { _refrence = this; }

void PersianLang::OnStarted() {
  if (!convertor) convertor = std::make_unique<PersianChar>();
}

void PersianLang::OnDestroyed() {
  // A scene change or the end of a test must not leave callers holding a freed component.
  if (_refrence == this) _refrence = nullptr;
}

PersianChar& PersianLang::Convertor() {
  // Something created in the same frame as this component may ask for text before the first
  // start step; shaping then works anyway instead of reaching through a null table.
  if (!convertor) convertor = std::make_unique<PersianChar>();
  return *convertor;
}

std::string PersianLang::GetText(std::string_view text) { return Convertor().DisplayPersianText(text); }

std::string PersianLang::GetLines(std::string_view text) const { return text::GetLines(text); }

}  // namespace text
