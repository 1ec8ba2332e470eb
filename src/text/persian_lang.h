#pragma once

// The one place the rest of the game asks for Persian text ready for display. A scene that
// shows shaped text carries one of these; callers reach it through Instance().

#include <memory>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"
#include "text/persian_char.h"

namespace text {

class PersianLang : public platform::Component, public platform::Singleton<PersianLang> {
 public:
  // The live component, or null when no scene holds one.

  // Made when the component starts.
  std::unique_ptr<PersianChar> convertor;

  // Shaped and in visual order (PersianChar::DisplayPersianText).
  std::string GetText(std::string_view text);
  // "$"-marked lines reordered so that GetText shows them top to bottom.
  std::string GetLines(std::string_view text) const;

  void OnCreated() override;
  void OnStarted() override;

 private:
  PersianChar& Convertor();
};

}  // namespace text
