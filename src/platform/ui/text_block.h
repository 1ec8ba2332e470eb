#pragma once

// Where a text widget's lines sit on screen, measured with the fonts it is drawn with. The
// painter draws the lines there and the layout check holds them to their boxes, so both see the
// same block: the lines broken to the box's width (text_lines.h), stepped by the font's line
// height times the line spacing, the block placed in the box by the widget's alignment.

#include <string>
#include <string_view>
#include <vector>

#include "platform/visual_interfaces.h"

namespace platform {

class Text;

// Measures text in one of the fonts of assets/fonts.json at a size in screen pixels.
class TextMetrics {
 public:
  struct Metrics {
    float ascent = 0;
    float lineHeight = 0;
  };
  virtual ~TextMetrics() = default;
  virtual Metrics LineMetrics(const std::string& font, int pixels) = 0;
  virtual float Width(const std::string& font, int pixels, std::string_view text) = 0;
  // How far the glyphs of `text` reach above and below the baseline (both positive downward
  // and upward respectively: {above, below}).
  struct Ink {
    float above = 0, below = 0;
  };
  virtual Ink InkOf(const std::string& font, int pixels, std::string_view text) = 0;
};

struct TextBlock {
  struct Line {
    std::string text;
    float x = 0, baseline = 0, width = 0;
  };
  int pixels = 1;  // the font size in screen pixels
  TextMetrics::Metrics metrics;
  std::vector<Line> lines;
  // The block's box: from the top of the first line to the bottom of the last, across the widest
  // line (or the box, when every line is narrower).
  Rect bounds;
  // What the glyphs cover: across the lines alone (not widened to the widget's box), from the
  // top of the first line's highest glyph to the bottom of the last line's lowest.
  Rect ink;
};

// What a text measures wherever its box stands: its lines broken to the box's width, each with
// its width and ink. Measuring is the costly part (every word of the text is measured), so the
// painter keeps it while the text, its font, size, wrapping and box width stay the same.
struct TextMeasure {
  struct Line {
    std::string text;
    float width = 0;
    TextMetrics::Ink ink;
  };
  int pixels = 1;  // the font size in screen pixels
  TextMetrics::Metrics metrics;
  std::vector<Line> lines;
};
TextMeasure MeasureText(const Text& text, float boxWidth, TextMetrics& metrics);

// The measured lines of `text` placed in `screen` (a screen box: top-left corner and size).
TextBlock PlaceText(const Text& text, const TextMeasure& measure, const Rect& screen);

// Both at once.
TextBlock LayOutText(const Text& text, const Rect& screen, TextMetrics& metrics);

}  // namespace platform
