#include "platform/ui/text_block.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas_space.h"
#include "platform/ui/text.h"
#include "platform/ui/text_lines.h"

namespace platform {

TextBlock LayOutText(const Text& text, const Rect& screen, TextMetrics& metrics) {
  TextBlock block;
  block.pixels = std::max(1, static_cast<int>(std::lround(text.fontSize * CanvasSpace::Scale())));
  block.metrics = metrics.LineMetrics(text.font, block.pixels);
  const auto width = [&](std::string_view s) { return metrics.Width(text.font, block.pixels, s); };
  const auto lines = BreakTextLines(text.text, screen.width, text.horizontalOverflow == TextOverflow::Wrap, width);
  const float step = block.metrics.lineHeight * text.lineSpacing;
  // The block is as tall as its line steps, except that the last line needs only its own height.
  const float blockHeight =
      lines.empty() ? 0 : step * static_cast<float>(lines.size() - 1) + block.metrics.lineHeight;
  const float blockTop = screen.y + (screen.height - blockHeight) * text.VerticalPlace();
  float left = screen.x, right = screen.x + screen.width;
  float inkLeft = right, inkRight = left, inkTop = 0, inkBottom = 0;
  float top = blockTop;
  for (const std::string& line : lines) {
    const float w = width(line);
    const float x = std::round(screen.x + (screen.width - w) * text.HorizontalPlace());
    const float baseline = std::round(top + block.metrics.ascent);
    block.lines.push_back({line, x, baseline, w});
    left = std::min(left, x);
    right = std::max(right, x + w);
    inkLeft = std::min(inkLeft, x);
    inkRight = std::max(inkRight, x + w);
    const TextMetrics::Ink ink = metrics.InkOf(text.font, block.pixels, line);
    inkTop = block.lines.size() == 1 ? baseline - ink.above : std::min(inkTop, baseline - ink.above);
    inkBottom = block.lines.size() == 1 ? baseline + ink.below : std::max(inkBottom, baseline + ink.below);
    top += step;
  }
  block.bounds = {left, blockTop, right - left, blockHeight};
  block.ink = block.lines.empty() ? Rect{screen.x, blockTop, 0, 0}
                                  : Rect{inkLeft, inkTop, inkRight - inkLeft, std::max(0.0f, inkBottom - inkTop)};
  return block;
}

}  // namespace platform
