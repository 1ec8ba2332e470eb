#include "text/persian_lang.h"

#include "text/persian_lines.h"

namespace text {

KUCHEH_COMPONENT(PersianLang);


void PersianLang::OnCreated() { Claim(); }

void PersianLang::OnStarted() {
  if (!convertor) convertor = std::make_unique<PersianChar>();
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
