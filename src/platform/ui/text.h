#pragma once

// A text widget's content. The string is shown as it is, glyph by glyph from left to right:
// Persian arrives already shaped and in visual order.

#include <string>

#include "platform/component.h"
#include "platform/type_registry.h"

namespace platform {

class Text : public Component {
 public:
  std::string text;

  const std::string& GetText() const { return text; }
  void SetText(std::string value) { text = std::move(value); }

  static void Describe(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text);
    t.Operation("SetText", &Text::SetText);
  }
};

}  // namespace platform
