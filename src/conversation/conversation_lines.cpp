#include "conversation/conversation_lines.h"

#include <algorithm>
#include <cmath>

#include "core/rounding.h"
#include "platform/utf8.h"

namespace conversation {

size_t CountCharacters(std::string_view utf8) {
  size_t count = 0;
  for (size_t i = 0; i < utf8.size(); ++count) platform::NextCodePoint(utf8, i);
  return count;
}

std::string LeadingCharacters(std::string_view utf8, size_t count) {
  size_t i = 0;
  for (size_t n = 0; n < count && i < utf8.size(); ++n) platform::NextCodePoint(utf8, i);
  return std::string(utf8.substr(0, i));
}

std::vector<std::string> GetLines(std::string_view text, int lineLength) {
  if (lineLength <= 0) return {std::string(text)};
  std::vector<std::string> lines;
  size_t lineStart = 0;
  size_t lastSpace = std::string_view::npos;  // byte position of the last space of this line
  int counter = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t at = i;
    const char32_t c = platform::NextCodePoint(text, i);
    if (c == U' ' && at == lineStart && !lines.empty()) {
      lineStart = i;  // a space right after a cut word does not start the next line
      continue;
    }
    if (c == U' ') lastSpace = at;
    if (++counter < lineLength) continue;
    if (lastSpace != std::string_view::npos && lastSpace >= lineStart) {
      lines.emplace_back(text.substr(lineStart, lastSpace - lineStart));
      lineStart = lastSpace + 1;
      counter = static_cast<int>(CountCharacters(text.substr(lineStart, i - lineStart)));
    } else {
      // One word fills the line: it is cut here rather than run out of the panel.
      lines.emplace_back(text.substr(lineStart, i - lineStart));
      lineStart = i;
      counter = 0;
    }
    lastSpace = std::string_view::npos;
  }
  // A cut that fell on the very end leaves nothing over: no empty last line.
  if (lineStart < text.size() || lines.empty()) lines.emplace_back(text.substr(lineStart));
  return lines;
}

std::string GetLiensAsString(const std::vector<std::string>& lines) {
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined += '\n';
    joined += lines[i];
  }
  return joined;
}

std::string ShapeLines(std::string_view text, bool rtlRequired,
                       const std::function<std::string(std::string_view)>& shape) {
  if (!rtlRequired || !shape) return std::string(text);
  std::string shown;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    shown += shape(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    shown += '\n';
    start = end + 1;
  }
  return shown;
}

size_t VisibleCharacters(double typed, size_t length) {
  if (length == 0 || !(typed > 0)) return 0;
  const double last = static_cast<double>(length - 1);
  const int32_t n = core::RoundHalfToEven(std::min(typed, 1.0) * last);
  return static_cast<size_t>(std::clamp<int32_t>(n, 0, static_cast<int32_t>(length - 1)));
}

}  // namespace conversation
