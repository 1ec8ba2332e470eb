/*
 * Turns a text widget into positioned lines in two steps. Measuring breaks the string at the box's
 * width and records what each line covers; placing works from that result and a screen box alone,
 * without asking the font metrics again. The measure must therefore have been made for the same
 * box width, while the box itself may have moved. Lengths are screen pixels, with y growing
 * downward.
 */
#include "platform/ui/text_block.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas_space.h"
#include "platform/ui/text.h"
#include "platform/ui/text_lines.h"

namespace platform {

TextMeasure MeasureText(const Text& text, float boxWidth, TextMetrics& metrics) {
  TextMeasure measure;
  // Whole pixels, and at least 1 even for a size of zero: 28 at a scale of 1.5 gives 42.
  measure.pixels = std::max(1, static_cast<int>(std::lround(text.fontSize * CanvasSpace::Scale())));
  measure.metrics = metrics.LineMetrics(text.font, measure.pixels);
  const auto width = [&](std::string_view s) { return metrics.Width(text.font, measure.pixels, s); };
  for (std::string& line : BreakTextLines(text.text, boxWidth, text.horizontalOverflow == TextOverflow::Wrap, width)) {
    const float w = width(line);
    const TextMetrics::Ink ink = metrics.InkOf(text.font, measure.pixels, line);
    // Width and ink have to be taken before this, as the string is moved out of `line` here.
    measure.lines.push_back({std::move(line), w, ink});
  }
  return measure;
}

TextBlock PlaceText(const Text& text, const TextMeasure& measure, const Rect& screen) {
  TextBlock block;
  block.pixels = measure.pixels;
  block.metrics = measure.metrics;
  const size_t count = measure.lines.size();
  const float step = block.metrics.lineHeight * text.lineSpacing;
  // The block is as tall as its line steps, except that the last line needs only its own height.
  const float blockHeight = count == 0 ? 0 : step * static_cast<float>(count - 1) + block.metrics.lineHeight;
  // In a box 100 high, a block of 60 starts 0, 20 or 40 below the top. A block taller than the box
  // gets a negative offset when centred and overhangs both edges.
  const float blockTop = screen.y + (screen.height - blockHeight) * text.VerticalPlace();
  float left = screen.x, right = screen.x + screen.width;
  // The ink range starts inside out so that the lines alone decide it, while `left` and `right`
  // start at the box and can only widen.
  float inkLeft = right, inkRight = left, inkTop = 0, inkBottom = 0;
  float top = blockTop;
  for (const TextMeasure::Line& line : measure.lines) {
    const float w = line.width;
    const float x = std::round(screen.x + (screen.width - w) * text.HorizontalPlace());
    // Only the drawn position is rounded; `top` keeps its fraction, so rounding errors do not add
    // up from line to line.
    const float baseline = std::round(top + block.metrics.ascent);
    block.lines.push_back({line.text, x, baseline, w});
    left = std::min(left, x);
    right = std::max(right, x + w);
    inkLeft = std::min(inkLeft, x);
    inkRight = std::max(inkRight, x + w);
    // The first line sets the ink's top and bottom outright, since the zeros they start from are
    // no real positions and would stretch the box.
    inkTop = block.lines.size() == 1 ? baseline - line.ink.above : std::min(inkTop, baseline - line.ink.above);
    inkBottom = block.lines.size() == 1 ? baseline + line.ink.below : std::max(inkBottom, baseline + line.ink.below);
    top += step;
  }
  block.bounds = {left, blockTop, right - left, blockHeight};
  block.ink = block.lines.empty() ? Rect{screen.x, blockTop, 0, 0}
                                  : Rect{inkLeft, inkTop, inkRight - inkLeft, std::max(0.0f, inkBottom - inkTop)};
  return block;
}

TextBlock LayOutText(const Text& text, const Rect& screen, TextMetrics& metrics) {
  return PlaceText(text, MeasureText(text, screen.width, metrics), screen);
}

}  // namespace platform
