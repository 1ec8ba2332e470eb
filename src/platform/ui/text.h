#pragma once

// A text widget's content. The string is shown as it is, glyph by glyph from left to right:
// Persian arrives already shaped and in visual order.
//
// The rest is how it looks inside its object's UiRect: a font named in assets/fonts.json, a size
// in reference pixels, a colour, where the lines sit (the nine anchor points of the box), the
// line spacing (a factor of the font's line height) and whether lines wider than the box wrap
// at spaces or run over its edge. The game breaks Persian into lines itself ("$" marks); wrapping
// a right-to-left line takes words from its right end first, so the first line read is on top.

#include <span>
#include <string>

#include "platform/component.h"
#include "platform/field_codec.h"
#include "platform/math_types.h"
#include "platform/type_registry.h"
#include "platform/visual_interfaces.h"

namespace platform {

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
template <>
struct EnumNames<TextAlignment> {
  static std::span<const char* const> Get();
};

enum class TextOverflow { Wrap, Overflow };
template <>
struct EnumNames<TextOverflow> {
  static std::span<const char* const> Get();
};

class Text : public Component, public AnimatedVisual {
 public:
  std::string text;
  std::string font = "default";
  float fontSize = 28;
  Color color{0.1f, 0.1f, 0.1f, 1};
  TextAlignment alignment = TextAlignment::MiddleCenter;
  float lineSpacing = 1;
  TextOverflow horizontalOverflow = TextOverflow::Wrap;
  bool raycastTarget = false;

  const std::string& GetText() const { return text; }
  void SetText(std::string value) { text = std::move(value); }

  float GetAlpha() const override { return color.a; }
  void SetAlpha(float a) override { color.a = a; }
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  void SetFontSize(float size) { fontSize = size; }
  void SetLineSpacing(float spacing) { lineSpacing = spacing; }

  // 0 left, 0.5 centre, 1 right; and 0 top, 0.5 middle, 1 bottom.
  float HorizontalPlace() const { return static_cast<float>(static_cast<int>(alignment) % 3) / 2; }
  float VerticalPlace() const { return static_cast<float>(static_cast<int>(alignment) / 3) / 2; }

  static void Describe(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text);
    t.Field("font", &Text::font);
    t.Field("fontSize", &Text::fontSize);
    t.Field("color", &Text::color);
    t.Field("alignment", &Text::alignment);
    t.Field("lineSpacing", &Text::lineSpacing);
    t.Field("horizontalOverflow", &Text::horizontalOverflow);
    t.Field("raycastTarget", &Text::raycastTarget);
    t.Operation("SetText", &Text::SetText);
    t.Operation("SetColor", &Text::SetColor);
    t.Operation("SetFontSize", &Text::SetFontSize);
    t.Operation("SetLineSpacing", &Text::SetLineSpacing);
  }
};

}  // namespace platform
